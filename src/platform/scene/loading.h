#pragma once
// Asynchronous scene load by name: a background thread parses and prepares the scene; progress
// runs 0 .. 0.9, then the new scene replaces the current one between frames and done is set.
// Progress advances at most 0.2 a frame, and a frame reports 0.9 before the swap, so a loading
// bar shows for a few frames. Headless runs take the same number of frames on every machine.
// One load at a time: the same scene again returns the running operation; another scene while
// one loads is refused (logged; the returned operation has failed).
#include <memory>
#include <string>

namespace eg {

class Game;

class LoadOperation {
 public:
  virtual ~LoadOperation() = default;
  virtual float progress() const = 0;   // 0 .. 0.9 while preparing, 0.9 when ready to activate
  virtual bool done() const = 0;        // the new scene is in place
  virtual bool failed() const = 0;      // the scene does not exist or has errors
};

class SceneLoading {
 public:
  explicit SceneLoading(Game& game);
  ~SceneLoading();
  // A scene that does not exist is a logged error; the operation fails and the scene goes on.
  std::shared_ptr<LoadOperation> loadAsync(const std::string& sceneName);
  // Between frames: installs a prepared scene.
  void update();
  bool busy() const;
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eg
