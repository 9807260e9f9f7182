/*
 * Turns JSON scene and template files into ObjectSpec trees in stages: parse a file, build its
 * objects and components while references are collected, load the templates it names, then resolve
 * the references and check requirements. Resolution comes last because a reference may name an
 * object or template that is read later. The pending references keep raw pointers to files and
 * owners, so both live on the heap and change hands only through unique_ptr. Problems found here
 * are thrown as SceneLoadFailure, which ends the read at the first one.
 */
#include "platform/scene/ContentReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/scene/ContentName.h"
#include "platform/scene/JsonDocument.h"
#include "platform/scene/JsonFieldReader.h"
#include "platform/scene/SceneRequirements.h"

namespace garrison {
namespace {

using nlohmann::json;

// Roots are at depth 0, so 64 levels pass and the next one fails. This bounds the recursion of
// ReadObject.
constexpr int kMaxDepth = 64;
// Checked against the size on disk before the text is loaded into memory.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

[[noreturn]] void Fail(const std::string& file, const std::string& path, const std::string& field,
                       std::string message) {
  throw SceneLoadFailure(SceneError{file, path, field, std::move(message)});
}

// Names and keys come from the file: quoted short and flat.
std::string Quoted(std::string_view text) {
  return JsonFieldReader::Describe(json(std::string(text)));
}

// Builds the position shown in messages: "children" and 2 give children[2].
std::string Indexed(const char* list, std::size_t i) {
  return std::string(list) + "[" + std::to_string(i) + "]";
}

constexpr const char* kNameRule = " (letters, digits, spaces, '_' and '-')";

}  // namespace

ContentReader::ContentReader(const ComponentRegistry& registry, std::filesystem::path contentDir)
    : registry_(registry), contentDir_(std::move(contentDir)) {}

// --- files -------------------------------------------------------------------

json ContentReader::ReadDocument(const std::string& file, JsonDocument::Kind kind) const {
  const std::filesystem::path path = contentDir_ / file;
  std::error_code ec;
  // With an error_code the call returns false instead of throwing, so a failed lookup ends in the
  // same kind of message as a missing file.
  if (!std::filesystem::is_regular_file(path, ec))
    Fail(file, {}, {}, "no such file in " + contentDir_.string());
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) Fail(file, {}, {}, "the file is unreadable or larger than 64 MiB");
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Catches a file that could not be opened. An empty file gets past this, since inserting nothing
  // sets the fail bit on `text` and not on `in`; the parser then receives an empty string.
  if (!in) Fail(file, {}, {}, "the file cannot be read");
  return JsonDocument::Parse(text.str(), file, kind);
}

void ContentReader::ReadScene(std::string_view name) {
  // The name is checked before it becomes part of a path.
  if (!IsValidContentName(name)) Fail({}, {}, {}, Quoted(name) + " is not a scene name" + kNameRule);
  auto file = std::make_unique<ContentFile>();
  file->file = "scenes/" + std::string(name) + ".json";
  const json document = ReadDocument(file->file, JsonDocument::Kind::Scene);
  if (!document.is_object())
    Fail(file->file, {}, {}, "expected an object with \"objects\" and \"templates\"");
  for (const auto& [key, value] : document.items()) {
    // A misspelt "object" is reported here under its own name, before the check below could call
    // "objects" missing.
    if (key != "objects" && key != "templates") Fail(file->file, {}, key, "unknown field " + Quoted(key));
  }
  if (const auto listed = document.find("templates"); listed != document.end()) {
    if (!listed->is_array()) Fail(file->file, {}, "templates", "expected a list of template names");
    for (std::size_t i = 0; i < listed->size(); ++i) {
      const json& entry = (*listed)[i];
      // The type test must come first: get<std::string>() throws the JSON library's own exception
      // on a value that is not a string.
      if (!entry.is_string() || !IsValidContentName(entry.get<std::string>())) {
        Fail(file->file, {}, Indexed("templates", i),
             "expected a template name" + std::string(kNameRule) + ", got " +
                 JsonFieldReader::Describe(entry));
      }
      std::string wanted = entry.get<std::string>();
      // Repeats are dropped and the order kept: A, B, A becomes A, B.
      if (std::find(file->templates.begin(), file->templates.end(), wanted) == file->templates.end()) {
        file->templates.push_back(std::move(wanted));
      }
    }
  }
  const auto objects = document.find("objects");
  // Unlike "templates", this list is required, though it may be empty.
  if (objects == document.end() || !objects->is_array())
    Fail(file->file, {}, "objects", "expected a list of objects");
  for (std::size_t i = 0; i < objects->size(); ++i) {
    file->roots.push_back(ReadObject((*objects)[i], *file, nullptr, Indexed("objects", i), 0));
  }
  // Moving the unique_ptr leaves the ContentFile where it is, so the file pointers held by pending
  // references stay good. Templates are read only after the objects, whose references can add
  // names to the list.
  scene_ = std::move(file);
  ReadTemplatesOf(*scene_);
  Finish();
}

void ContentReader::ReadTemplate(std::string_view name) {
  if (!IsValidContentName(name)) Fail({}, {}, {}, Quoted(name) + " is not a template name" + kNameRule);
  ReadTemplateFile(name);
  Finish();
}

void ContentReader::ReadTemplateFile(std::string_view name) {
  auto file = std::make_unique<ContentFile>();
  file->file = "templates/" + std::string(name) + ".json";
  const json document = ReadDocument(file->file, JsonDocument::Kind::Template);
  // The whole document is one object, so a stored template has exactly one root, which Resolve
  // takes with roots.front().
  file->roots.push_back(ReadObject(document, *file, nullptr, {}, 0));
  ContentFile& stored = *file;
  // Stored before its own templates are read, which ends cycles: if A names B and B names A, the
  // lookup for A already succeeds while B is being read. `stored` outlives the move, as only the
  // pointer changes hands.
  templates_.emplace_back(std::string(name), std::move(file));
  ReadTemplatesOf(stored);
}

void ContentReader::ReadTemplatesOf(const ContentFile& file) {
  for (const std::string& name : file.templates) {
    // A template used by several files is read once. Reading one adds names to its own file's
    // list, not to the list being walked here.
    if (FindTemplate(name) != nullptr) continue;
    const std::filesystem::path path = contentDir_ / "templates" / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      // The message blames the object and field whose reference uses the name; if there is none,
      // the name came from the file's "templates" list.
      const auto user = std::find_if(references_.begin(), references_.end(), [&](const PendingReference& r) {
        return r.file == &file && r.templateName == name;
      });
      Fail(file.file, user != references_.end() ? user->owner->path : std::string(),
           user != references_.end() ? user->field : "templates",
           "template " + Quoted(name) + " not found: no file templates/" + name + ".json");
    }
    ReadTemplateFile(name);
  }
}

const ContentFile* ContentReader::FindTemplate(std::string_view name) const {
  const auto it =
      std::find_if(templates_.begin(), templates_.end(), [&](const auto& t) { return t.first == name; });
  return it != templates_.end() ? it->second.get() : nullptr;
}

// --- objects and components ----------------------------------------------------

std::unique_ptr<ObjectSpec> ContentReader::ReadObject(const json& value, ContentFile& file,
                                                      ObjectSpec* parent, const std::string& where,
                                                      int depth) {
  // Until the object has a name and a path of its own, errors are reported against its parent's
  // path plus `where`.
  const std::string parentPath = parent != nullptr ? parent->path : std::string();
  if (!value.is_object())
    Fail(file.file, parentPath, where, "expected an object, got " + JsonFieldReader::Describe(value));
  if (depth >= kMaxDepth)
    Fail(file.file, parentPath, where, "objects nest deeper than " + std::to_string(kMaxDepth));
  const auto name = value.find("name");
  if (name == value.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
    Fail(file.file, parentPath, where, "an object needs a \"name\"");
  }
  auto object = std::make_unique<ObjectSpec>();
  // A plain back pointer, as the parent owns its children. ResolvePath climbs it for "..".
  object->parent = parent;
  object->name = name->get<std::string>();
  // A Door under Tower under Base gets the path Base/Tower/Door; a root's path is its bare name.
  object->path = parent != nullptr ? parentPath + "/" + object->name : object->name;
  if (object->name.find('/') != std::string::npos) {
    Fail(file.file, parentPath, where, "the name " + Quoted(object->name) + " holds a '/', which paths use");
  }

  const JsonFieldReader::Sink sink{&file, object.get(), &references_, &file.templates};
  JsonFieldReader reader(value, sink, {});
  object->Fields(reader);
  // These two keys are read by the code below and not through Fields, so they have to be named as
  // known.
  reader.RejectUnknownKeys({"components", "children"});
  if (object->layer < 0 || object->layer > 31) {
    reader.Fail("layer", "layers run from 0 to 31, got " + std::to_string(object->layer));
  }
  if (object->tag.empty()) reader.Fail("tag", "a tag cannot be empty");
  // An empty kind is allowed; only a kind that is given must exist.
  if (!object->kind.empty() && SceneRequirements::Find(object->kind) == nullptr) {
    reader.Fail("kind", "unknown kind " + Quoted(object->kind));
  }

  if (const auto components = value.find("components"); components != value.end()) {
    if (!components->is_array()) reader.Fail("components", "expected a list of components");
    for (std::size_t i = 0; i < components->size(); ++i)
      ReadComponent((*components)[i], file, *object, i);
  }
  if (const auto children = value.find("children"); children != value.end()) {
    if (!children->is_array()) reader.Fail("children", "expected a list of objects");
    for (std::size_t i = 0; i < children->size(); ++i) {
      // The parent's address is already final here, because returning the unique_ptr later does
      // not move the object.
      object->children.push_back(
          ReadObject((*children)[i], file, object.get(), Indexed("children", i), depth + 1));
    }
  }
  return object;
}

void ContentReader::ReadComponent(const json& value, ContentFile& file, ObjectSpec& object,
                                  std::size_t index) {
  const std::string where = Indexed("components", index);
  if (!value.is_object())
    Fail(file.file, object.path, where, "expected a component, got " + JsonFieldReader::Describe(value));
  const auto type = value.find("type");
  if (type == value.end() || !type->is_string())
    Fail(file.file, object.path, where, "a component needs a \"type\"");
  const ComponentRegistry::Entry* entry = registry_.Find(type->get_ref<const std::string&>());
  if (entry == nullptr)
    Fail(file.file, object.path, {}, "unknown component " + Quoted(type->get<std::string>()));

  // readFields casts to the class that make() created, so both must come from the same entry.
  std::unique_ptr<Component> component = entry->make();
  const JsonFieldReader::Sink sink{&file, &object, &references_, &file.templates};
  JsonFieldReader reader(value, sink, entry->name);
  entry->readFields(*component, reader);
  reader.RejectUnknownKeys({"type"});
  object.components.push_back(ObjectSpec::ComponentSpec{entry->name, std::move(component)});
}

// --- references and requirements -----------------------------------------------

void ContentReader::Finish() {
  // The requirement checks start only once the references have been resolved, and a failed
  // reference throws before them. After ReadTemplate alone there may be no scene to check.
  for (PendingReference& ref : references_)
    Resolve(ref);
  if (scene_ != nullptr) SceneRequirements::Check(*scene_);
  for (const auto& [name, file] : templates_)
    SceneRequirements::Check(*file);
}

void ContentReader::Resolve(PendingReference& ref) const {
  const std::string what =
      ref.templateName.empty() ? "reference " + Quoted(ref.path) : "template " + Quoted(ref.templateName);
  const auto fail = [&](const std::string& message) {
    Fail(ref.file->file, ref.owner->path, ref.field, what + message);
  };
  // FindTemplate's result is used without a null test, so ReadTemplatesOf must have loaded the
  // named template before this runs.
  const ObjectSpec* target =
      ref.templateName.empty() ? ResolvePath(ref) : FindTemplate(ref.templateName)->roots.front().get();
  ref.resolved = target;
  if (ref.target == PendingReference::Target::Object) return;

  const auto& components = target->components;
  if (!ref.componentType.empty()) {
    const ComponentRegistry::Entry* entry = registry_.Find(ref.componentType);
    if (entry == nullptr) fail(" names unknown component " + Quoted(ref.componentType));
    // isA also accepts subclasses, and only the first match in file order is tried: with two
    // components of the type, the second is not considered even if the first does not fit.
    const auto it =
        std::find_if(components.begin(), components.end(),
                     [&](const ObjectSpec::ComponentSpec& c) { return entry->isA(*c.component); });
    if (it == components.end())
      fail(": " + Quoted(target->path) + " has no " + ref.componentType + " component");
    if (!ref.assignComponent(it->component.get()))
      fail(": its " + it->type + " component does not fit this field");
    return;
  }
  // With no type named, the components are offered in file order and the first that the field
  // accepts is taken.
  for (const auto& c : components) {
    if (ref.assignComponent(c.component.get())) return;
  }
  fail(": " + Quoted(target->path) + " has no component that fits this field");
}

const ObjectSpec* ContentReader::ResolvePath(const PendingReference& ref) const {
  const auto fail = [&](const std::string& message) {
    Fail(ref.file->file, ref.owner->path, ref.field, "reference " + Quoted(ref.path) + message);
  };
  // Walks the path one segment at a time. From an owner at Base/Tower, "../Gate/Door" climbs to
  // Base, then goes down to Gate and its Door; "Base/Gate" starts at the file's roots instead.
  std::string_view rest = ref.path;
  const ObjectSpec* at = nullptr;
  bool first = true;
  while (true) {
    const std::size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    // Only a leading "." or ".." makes the path relative to the owner. Otherwise `at` stays null
    // for the first segment, which means the file's root list. From the second segment on it is
    // set, so ".." can use it without a test.
    if (first && (segment == "." || segment == "..")) at = ref.owner;
    first = false;
    if (segment == "..") {
      if (at->parent == nullptr) fail(" points nowhere: " + Quoted(at->path) + " is a root object");
      at = at->parent;
    } else if (segment.empty()) {
      fail(" is not a path of object names");
    } else if (segment != ".") {
      const auto& candidates = at != nullptr ? at->children : ref.file->roots;
      const ObjectSpec* match = nullptr;
      int matches = 0;
      // Counts all the matches instead of stopping at the first, so that two siblings of the same
      // name give an error and not a silent pick.
      for (const auto& c : candidates) {
        if (c->name != segment) continue;
        if (match == nullptr) match = c.get();
        ++matches;
      }
      const std::string place = at != nullptr ? Quoted(at->path) + " has" : std::string("the file has");
      if (matches == 0) {
        fail(" points nowhere: " + place + " no " + (at != nullptr ? "child " : "root object ") +
             Quoted(segment));
      }
      if (matches > 1) {
        fail(" is ambiguous: " + place + " " + std::to_string(matches) +
             (at != nullptr ? " children" : " root objects") + " named " + Quoted(segment));
      }
      at = match;
    }
    // Without a further slash, substr above took the whole remainder, so this was the last
    // segment.
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  return at;
}

}  // namespace garrison
