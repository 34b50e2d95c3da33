#pragma once
// The class-wide fields of core's classes: the hero, the level flow and the touch controls. Their
// behaviours inherit their struct (class Character : public Behaviour, public state::Character);
// others name state::Character::lives. Every other folder declares its classes' fields in its own
// state/ folder, and only its own code writes them.
#include "core/state/character.h"
#include "core/state/level_pause.h"
#include "core/state/multi_touch.h"
