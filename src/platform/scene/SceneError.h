#pragma once
// What went wrong in a content file, in words a modder can act on: the file
// (relative to the content folder), the object's path in it, the field, and
// the problem.

#include <exception>
#include <string>

namespace garrison {

struct SceneError {
  std::string file;        // "scenes/LevelScene.json"
  std::string objectPath;  // "Scenarios/Oil Station/Queue"; empty for the file itself
  std::string field;       // "Shape.color", "position"; empty when no field is at fault
  std::string message;

  // "file: object path: field: message", leaving out the parts that are empty.
  std::string Text() const;
};

// Carries a SceneError out of the depths of the reader to the loader, which
// turns it into a result; it never leaves the loader.
class SceneLoadFailure : public std::exception {
 public:
  explicit SceneLoadFailure(SceneError error) : error_(std::move(error)) {}
  const SceneError& error() const { return error_; }
  const char* what() const noexcept override { return "scene load failure"; }

 private:
  SceneError error_;
};

}  // namespace garrison
