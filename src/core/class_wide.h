#pragma once
// Every class-wide field of the game, one header per owning class. Behaviours inherit their
// struct (class Scenario_2 : public Behaviour, public state::Scenario_2); others name
// state::Scenario_2::lives.
#include "core/state/ad_buttons.h"
#include "core/state/character.h"
#include "core/state/level_pause.h"
#include "core/state/multi_touch.h"
#include "core/state/page_of_menu_selection.h"
#include "core/state/scenario_1.h"
#include "core/state/scenario_10.h"
#include "core/state/scenario_11.h"
#include "core/state/scenario_2.h"
#include "core/state/scenario_4.h"
#include "core/state/scenario_5.h"
#include "core/state/scenario_6.h"
#include "core/state/scenario_7.h"
#include "core/state/scenario_8.h"
#include "core/state/scenario_9.h"
#include "core/state/sound_button.h"
#include "core/state/space_ship_controller.h"
#include "core/state/ufo_alien_controller.h"
#include "core/state/vehicle_spawner.h"
