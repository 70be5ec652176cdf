/*
 * Parses level and pools files into checked data, and writes item records and whole documents back
 * as JSON text. A read passes from a size-limited file read through JSON parsing to a Reader,
 * which checks entries one by one and collects messages instead of stopping at the first fault.
 * ParseLevel hands out a level only if no message was collected, whereas ParsePools returns the
 * entries that passed alongside the messages. The writing side rounds numbers and lays out text so
 * that saved files stay short and stable.
 */
#include "scene/level/LevelFile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/BoundedFile.h"

namespace {

using nlohmann::json;

// Bounds on what one file may hold, so a damaged file cannot make the game build without end.
constexpr std::size_t kMaxPoints = 512;
constexpr std::size_t kMaxItems = 2048;
constexpr std::size_t kMaxHolders = 16;
constexpr std::size_t kMaxObjects = 512;
// Applies to whatever goes through Reader::Number, so it bounds angles and quaternion parts as
// well as positions.
constexpr float kMaxCoordinate = 100000.0f;

/// Collects messages for one file; every check names the entry it looks at.
class Reader {
 public:
  explicit Reader(std::string where) : where_(std::move(where)) {}
  // Builds messages such as "levels/level_1.json: track.roadWidth: must be between 2 and 30".
  // Recording one is enough to make ParseLevel withhold the level, even where a check's return
  // value is ignored.
  void Fail(const std::string& entry, const std::string& what) {
    errors.push_back(where_ + ": " + entry + ": " + what);
  }
  std::vector<std::string> errors;

  // Leaves out untouched on failure, so an optional field keeps its default.
  bool Number(const json& v, const std::string& entry, float& out) {
    if (!v.is_number()) {
      Fail(entry, "must be a number, got " + Describe(v));
      return false;
    }
    // Checked as a double before narrowing, because a value such as 1e39 doesn't fit in a float.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate) {
      Fail(entry, "must be a finite number within " + std::to_string(static_cast<int>(kMaxCoordinate)));
      return false;
    }
    out = static_cast<float>(d);
    return true;
  }
  bool Vec3(const json& v, const std::string& entry, engine::Vector3& out) {
    if (!v.is_array() || v.size() != 3) {
      Fail(entry, "must be [x, y, z], got " + Describe(v));
      return false;
    }
    // The single & is deliberate: unlike &&, it evaluates all three parts, so two bad coordinates
    // give two messages.
    return Number(v[0], entry + "[0]", out.x) & Number(v[1], entry + "[1]", out.y) & Number(v[2], entry + "[2]", out.z);
  }
  // Accepts slightly inexact quaternions and stores them normalised. For example [0, 0.7, 0, 0.7]
  // has length about 0.99 and becomes about [0, 0.707, 0, 0.707].
  bool Quat(const json& v, const std::string& entry, engine::Quaternion& out) {
    if (!v.is_array() || v.size() != 4) {
      Fail(entry, "must be a quaternion [x, y, z, w], got " + Describe(v));
      return false;
    }
    bool ok = Number(v[0], entry + "[0]", out.x) & Number(v[1], entry + "[1]", out.y) &
              Number(v[2], entry + "[2]", out.z) & Number(v[3], entry + "[3]", out.w);
    // A part that failed was never written, so the length would mean nothing.
    if (!ok) return false;
    const float n = std::sqrt(out.x * out.x + out.y * out.y + out.z * out.z + out.w * out.w);
    // Besides catching wrong data, the lower bound keeps the division below away from zero.
    if (n < 0.5f || n > 1.5f) {
      Fail(entry, "must be a unit quaternion (its length is " + std::to_string(n) + ")");
      return false;
    }
    out = {out.x / n, out.y / n, out.z / n, out.w / n};
    return true;
  }
  // Appends to out as it goes, so after a failure the list may be partly filled; the result must
  // be checked, or the recorded errors relied on.
  bool Points(const json& v, const std::string& entry, std::vector<engine::PathPoint>& out) {
    if (!v.is_array() || v.size() < 2) {
      Fail(entry, "must be a list of at least two points [x, y, z]");
      return false;
    }
    if (v.size() > kMaxPoints) {
      Fail(entry, "holds " + std::to_string(v.size()) + " points; at most " + std::to_string(kMaxPoints));
      return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
      engine::Vector3 p;
      if (Vec3(v[i], entry + "[" + std::to_string(i) + "]", p)) {
        // Two points closer than 0.001 would make a segment with practically no length or
        // direction. The comparison is with the last point that could be read, so a bad entry
        // between two equal ones doesn't hide the repeat.
        if (!out.empty() && (p - out.back().position).Magnitude() < 1e-3f) {
          Fail(entry + "[" + std::to_string(i) + "]", "repeats the point before it");
          ok = false;
        }
        out.emplace_back(p);
      } else {
        ok = false;
      }
    }
    return ok;
  }
  // The pointer refers into the parsed document, so it is valid only while that document is
  // neither changed nor moved. Null means the key is absent, which is reported only when it is
  // required.
  const json* Member(const json& obj, const std::string& key, const std::string& entry, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Fail(entry, "needs \"" + key + "\"");
      return nullptr;
    }
    return &*it;
  }
  // Catches misspelt keys: "roadWith" would otherwise be ignored and the default width used
  // without a word.
  void OnlyKeys(const json& obj, const std::string& entry, std::initializer_list<const char*> keys) {
    for (auto it = obj.begin(); it != obj.end(); ++it)
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
        Fail(entry, "unknown key \"" + it.key() + "\"");
  }
  // Reads the two ways of placing something. Both the offsets and the rotation belong to one way
  // each, and a key from the other way is refused, not ignored.
  bool Spot(const json& obj, const std::string& entry, LevelSpot& spot) {
    bool ok = true;
    const bool along = obj.contains("at");
    const bool placed = obj.contains("position");
    // Equal flags mean that both keys are given or neither is, and in both cases the place is
    // undecided.
    if (along == placed) {
      Fail(entry, "needs either \"at\" (distance along the track) or \"position\"");
      return false;
    }
    spot.alongTrack = along;
    if (along) {
      const json& at = obj["at"];
      // The distance stays at its default here; ResolveSpot puts in the track's length when atEnd
      // is set.
      if (at.is_string() && at.get<std::string>() == "end") {
        spot.atEnd = true;
      } else if (Number(at, entry + ".at", spot.at)) {
        if (spot.at < 0.0f) {
          Fail(entry + ".at", "must not be negative");
          ok = false;
        }
      } else {
        ok = false;
      }
      // With &= the call on the right still runs when ok is already false, so later faults are
      // reported as well.
      if (obj.contains("x")) ok &= Number(obj["x"], entry + ".x", spot.x);
      if (obj.contains("y")) ok &= Number(obj["y"], entry + ".y", spot.y);
      if (obj.contains("yaw")) ok &= Number(obj["yaw"], entry + ".yaw", spot.yaw);
      if (obj.contains("rotation")) {
        Fail(entry, "\"rotation\" goes with \"position\"; along the track use \"yaw\"");
        ok = false;
      }
    } else {
      ok &= Vec3(obj["position"], entry + ".position", spot.position);
      if (obj.contains("rotation")) ok &= Vec3(obj["rotation"], entry + ".rotation", spot.rotation);
      for (const char* k : {"x", "y", "yaw"})
        if (obj.contains(k)) {
          Fail(entry, std::string("\"") + k + "\" goes with \"at\", not with \"position\"");
          ok = false;
        }
    }
    return ok;
  }
  bool Type(const json& v, const std::string& entry, ItemType& out) {
    // A string that names no type falls through to the same message as a value that isn't a
    // string.
    if (v.is_string())
      if (auto t = ParseItemType(v.get<std::string>())) {
        out = *t;
        return true;
      }
    Fail(entry, "must be an item type \"Type_1\" .. \"Type_12\", got " + Describe(v));
    return false;
  }
  bool Collectable(const json& v, const std::string& entry, CollectableType& out) {
    // Comparing JSON with a text is simply false for numbers or objects, so no type check is
    // needed before it.
    if (v == "GOOD")
      out = CollectableType::GOOD;
    else if (v == "BAD")
      out = CollectableType::BAD;
    else {
      Fail(entry, "must be \"GOOD\" or \"BAD\", got " + Describe(v));
      return false;
    }
    return true;
  }
  // Takes a name or its whole number, so "STAR" and 2 mean the same; 2.0 is refused because JSON
  // stores it as a floating-point value.
  bool Hoop(const json& v, const std::string& entry, HoopLevel& out) {
    for (int i = 0; i < 5; ++i)
      if (v == HoopLevelName(static_cast<HoopLevel>(i)) || (v.is_number_integer() && v.get<int>() == i)) {
        out = static_cast<HoopLevel>(i);
        return true;
      }
    Fail(entry, "must be a hoop level \"ROOKIE\" .. \"HALL_OF_FAMER\", got " + Describe(v));
    return false;
  }
  // Checks only that the parameters form an object. Their contents are interpreted when the level
  // is built, by ApplyTrackParameters. Leaving them out is fine and keeps the default.
  bool Params(const json& obj, const std::string& entry, json& out) {
    auto it = obj.find("params");
    if (it == obj.end()) return true;
    if (!it->is_object()) {
      Fail(entry + ".params", "must be an object");
      return false;
    }
    out = *it;
    return true;
  }
  // Shortens long values to 37 characters plus three dots, so a wrong entry holding a large object
  // doesn't flood the message.
  static std::string Describe(const json& v) {
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
  }

 private:
  std::string where_;
};

bool ReadText(const std::filesystem::path& file, const std::string& where, std::string& text,
              std::vector<std::string>& errors) {
  // Only a regular file is read, and no more than the largest level: a directory, a device or a
  // FIFO named by mistake is refused before anything is read from it.
  try {
    text = engine::BoundedFile::Read(file.string(), kMaxLevelFileBytes, "file");
  } catch (const engine::BoundedFileError& e) {
    errors.push_back(where + ": " + e.what());
    return false;
  }
  // Blank text is caught here because the JSON parser's own message for it would be less clear.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    errors.push_back(where + ": is empty; a level file holds one JSON object");
    return false;
  }
  return true;
}

bool ParseJson(const std::string& text, const std::string& where, json& out, std::vector<std::string>& errors) {
  try {
    out = json::parse(text);
  } catch (const json::parse_error& e) {
    errors.push_back(where + ": is not valid JSON: " + e.what());
    return false;
  }
  // Valid JSON can also be a list or a bare number, but the key lookups that follow need an
  // object.
  if (!out.is_object()) {
    errors.push_back(where + ": must hold one JSON object");
    return false;
  }
  return true;
}

}  // namespace

// Anything other than BAD is written as GOOD.
std::string CollectableTypeName(CollectableType t) { return t == CollectableType::BAD ? "BAD" : "GOOD"; }

// The list is indexed by the enum's value, so its order must match HoopLevel. Reader::Hoop
// compares against these names, which keeps reading and writing in step. A value outside the list
// becomes "ROOKIE".
std::string HoopLevelName(HoopLevel l) {
  static const char* names[] = {"ROOKIE", "SOPHOMORE", "STAR", "SUPERSTAR", "HALL_OF_FAMER"};
  const int i = static_cast<int>(l);
  return i >= 0 && i < 5 ? names[i] : "ROOKIE";
}

// Walks the sections in turn and carries on after a fault, so one pass shows the author of a level
// as many problems as possible. Level may be partly filled along the way, which does no harm
// because it is discarded if there is any message.
LevelReadResult ParseLevel(const std::string& text, const std::string& where) {
  LevelReadResult result;
  json doc;
  if (!ParseJson(text, where, doc, result.errors)) return result;
  Reader r(where);
  LevelFileData level;
  level.where = where;
  r.OnlyKeys(doc, "file", {"name", "track", "finishPath", "finish", "key", "holders", "placed", "items"});
  if (const json* name = r.Member(doc, "name", "file", false)) {
    if (name->is_string())
      level.name = name->get<std::string>();
    else
      r.Fail("name", "must be a text");
  }
  if (const json* track = r.Member(doc, "track", "file", true)) {
    if (!track->is_object()) {
      r.Fail("track", "must be an object with \"points\"");
    } else {
      r.OnlyKeys(*track, "track", {"points", "roadWidth"});
      if (const json* pts = r.Member(*track, "points", "track", true)) r.Points(*pts, "track.points", level.track);
      // The range is tested only if a number could be read, so a wrong type gives one message and
      // not two. Widths of exactly 2 and 30 pass.
      if (const json* w = r.Member(*track, "roadWidth", "track", false))
        if (r.Number(*w, "track.roadWidth", level.roadWidth) && (level.roadWidth < 2.0f || level.roadWidth > 30.0f))
          r.Fail("track.roadWidth", "must be between 2 and 30");
    }
  }
  if (const json* finish = r.Member(doc, "finishPath", "file", true)) {
    if (!finish->is_object())
      r.Fail("finishPath", "must be an object with \"points\"");
    else {
      r.OnlyKeys(*finish, "finishPath", {"points"});
      if (const json* pts = r.Member(*finish, "points", "finishPath", true))
        r.Points(*pts, "finishPath.points", level.finishPath);
    }
  }
  if (const json* finish = r.Member(doc, "finish", "file", true)) {
    if (!finish->is_object())
      r.Fail("finish", "must be an object with \"position\" and \"rotation\"");
    else {
      r.OnlyKeys(*finish, "finish", {"position", "rotation"});
      // The finish takes three rotation numbers, while an item record's rotation is a quaternion
      // of four.
      if (const json* p = r.Member(*finish, "position", "finish", true)) r.Vec3(*p, "finish.position", level.finishPos);
      if (const json* q = r.Member(*finish, "rotation", "finish", true)) r.Vec3(*q, "finish.rotation", level.finishRot);
    }
  }
  // The file must have a key entry, although BuildLevelRoot itself copes with a level that has
  // none.
  if (const json* key = r.Member(doc, "key", "file", true)) {
    if (!key->is_object())
      r.Fail("key", "must be an object with \"at\" or \"position\"");
    else {
      r.OnlyKeys(*key, "key", {"at", "x", "y", "yaw", "position", "rotation"});
      LevelSpot spot;
      if (r.Spot(*key, "key", spot)) level.key = spot;
    }
  }
  if (const json* holders = r.Member(doc, "holders", "file", true)) {
    if (!holders->is_array() || holders->empty()) {
      r.Fail("holders", "must be a list of at least one holder (pooled objects go under the first)");
    } else if (holders->size() > kMaxHolders) {
      r.Fail("holders", "at most " + std::to_string(kMaxHolders) + " holders");
    } else {
      for (std::size_t h = 0; h < holders->size(); ++h) {
        const std::string entry = "holders[" + std::to_string(h) + "]";
        const json& hj = (*holders)[h];
        LevelHolder holder;
        if (!hj.is_object()) {
          r.Fail(entry, "must be an object");
          continue;
        }
        r.OnlyKeys(hj, entry, {"name", "objects"});
        holder.name = hj.value("name", "Holder" + std::to_string(h));
        // A holder without objects is valid and still added, since pooled objects may need it as
        // their parent.
        if (auto it = hj.find("objects"); it != hj.end()) {
          if (!it->is_array() || it->size() > kMaxObjects) {
            r.Fail(entry + ".objects", "must be a list of at most " + std::to_string(kMaxObjects) + " objects");
          } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
              const std::string oe = entry + ".objects[" + std::to_string(i) + "]";
              const json& oj = (*it)[i];
              if (!oj.is_object()) {
                r.Fail(oe, "must be an object");
                continue;
              }
              r.OnlyKeys(oj, oe, {"prefab", "at", "x", "y", "yaw", "position", "rotation", "params"});
              LevelObject obj;
              const json* prefab = r.Member(oj, "prefab", oe, true);
              if (prefab && !prefab->is_string())
                r.Fail(oe + ".prefab", "must be a prefab name");
              else if (prefab)
                obj.prefab = prefab->get<std::string>();
              if (r.Spot(oj, oe, obj.spot) && r.Params(oj, oe, obj.params) && !obj.prefab.empty())
                holder.objects.push_back(std::move(obj));
            }
          }
        }
        level.holders.push_back(std::move(holder));
      }
    }
  }
  // Placements differ from items in that they are given as spots, along the track or at a
  // position, where items carry a finished position and quaternion.
  if (const json* placed = r.Member(doc, "placed", "file", false)) {
    if (!placed->is_array() || placed->size() > kMaxItems) {
      r.Fail("placed", "must be a list of at most " + std::to_string(kMaxItems) + " placements");
    } else {
      for (std::size_t i = 0; i < placed->size(); ++i) {
        const std::string pe = "placed[" + std::to_string(i) + "]";
        const json& pj = (*placed)[i];
        if (!pj.is_object()) {
          r.Fail(pe, "must be an object");
          continue;
        }
        r.OnlyKeys(pj, pe,
                   {"type", "at", "x", "y", "yaw", "position", "rotation", "collectable", "hoopLevel", "params"});
        LevelPlacement p;
        // Gathers the outcome of all checks on this entry, so that a bad type doesn't hide a bad
        // spot.
        bool ok = true;
        if (const json* t = r.Member(pj, "type", pe, true))
          ok &= r.Type(*t, pe + ".type", p.type);
        else
          ok = false;
        // Asked only after the type was read; otherwise p.type would still hold its default and
        // could give a misleading message.
        if (ok && p.type == ItemType::Type_9) {
          r.Fail(pe + ".type", "Type_9 is never pooled: place it under a holder by prefab name");
          ok = false;
        }
        ok &= r.Spot(pj, pe, p.spot);
        if (const json* c = r.Member(pj, "collectable", pe, false))
          ok &= r.Collectable(*c, pe + ".collectable", p.collectable);
        if (const json* hl = r.Member(pj, "hoopLevel", pe, false)) ok &= r.Hoop(*hl, pe + ".hoopLevel", p.hoopLevel);
        ok &= r.Params(pj, pe, p.params);
        if (ok) level.placed.push_back(std::move(p));
      }
    }
  }
  if (const json* items = r.Member(doc, "items", "file", true)) {
    if (!items->is_array() || items->size() > kMaxItems) {
      r.Fail("items", "must be a list of at most " + std::to_string(kMaxItems) + " item records");
    } else {
      for (std::size_t i = 0; i < items->size(); ++i) {
        const std::string ie = "items[" + std::to_string(i) + "]";
        const json& ij = (*items)[i];
        if (!ij.is_object()) {
          r.Fail(ie, "must be an object");
          continue;
        }
        r.OnlyKeys(ij, ie, {"type", "position", "rotation", "collectable", "hoopLevel", "params"});
        // Collectable type and hoop level are optional and keep the record's defaults when absent.
        LevelItemRecord rec;
        bool ok = true;
        if (const json* t = r.Member(ij, "type", ie, true))
          ok &= r.Type(*t, ie + ".type", rec.data.itemType);
        else
          ok = false;
        if (const json* p = r.Member(ij, "position", ie, true))
          ok &= r.Vec3(*p, ie + ".position", rec.data.localPosition);
        else
          ok = false;
        if (const json* q = r.Member(ij, "rotation", ie, true))
          ok &= r.Quat(*q, ie + ".rotation", rec.data.localRotation);
        else
          ok = false;
        if (const json* c = r.Member(ij, "collectable", ie, false))
          ok &= r.Collectable(*c, ie + ".collectable", rec.data.collectableType);
        if (const json* hl = r.Member(ij, "hoopLevel", ie, false))
          ok &= r.Hoop(*hl, ie + ".hoopLevel", rec.data.hoopLevel);
        ok &= r.Params(ij, ie, rec.params);
        // Any rejected record has left a message, so a level that gets through has its items at
        // the same indices as in the file. Messages made later from those indices depend on this.
        if (ok) level.items.push_back(std::move(rec));
      }
    }
  }
  result.errors = std::move(r.errors);
  if (result.errors.empty()) {
    // The document is moved last because the pointers from Member refer into it. Keeping it lets
    // the level be written out again with the content it was read from.
    level.document = std::move(doc);
    result.level = std::move(level);
  }
  return result;
}

LevelReadResult ReadLevelFile(const std::filesystem::path& file, const std::string& where) {
  LevelReadResult result;
  std::string text;
  if (!ReadText(file, where, text, result.errors)) return result;
  return ParseLevel(text, where);
}

// Entries are judged one by one: a faulty pool is left out with a message and the others are still
// returned.
PoolsReadResult ParsePools(const std::string& text, const std::string& where) {
  PoolsReadResult result;
  json doc;
  if (!ParseJson(text, where, doc, result.errors)) return result;
  Reader r(where);
  r.OnlyKeys(doc, "file", {"pools"});
  const json* pools = r.Member(doc, "pools", "file", true);
  if (pools && (!pools->is_array() || pools->size() > 64)) {
    r.Fail("pools", "must be a list of at most 64 pools");
    // Cleared so that the loop below is skipped, just as it is when the key is missing.
    pools = nullptr;
  }
  for (std::size_t i = 0; pools && i < pools->size(); ++i) {
    const std::string pe = "pools[" + std::to_string(i) + "]";
    const json& pj = (*pools)[i];
    if (!pj.is_object()) {
      r.Fail(pe, "must be an object");
      continue;
    }
    r.OnlyKeys(pj, pe, {"type", "prefab", "size"});
    PoolEntry entry;
    bool ok = true;
    if (const json* t = r.Member(pj, "type", pe, true))
      ok &= r.Type(*t, pe + ".type", entry.type);
    else
      ok = false;
    // The type is checked for Type_9 only if it was read, so an unreadable type gives a single
    // message.
    if (ok && entry.type == ItemType::Type_9) {
      r.Fail(pe + ".type", "Type_9 is never pooled");
      ok = false;
    }
    // If the key is missing, Member has already reported it, so the branch below adds a message
    // only for a value of the wrong type.
    if (const json* p = r.Member(pj, "prefab", pe, true); p && p->is_string())
      entry.prefab = p->get<std::string>();
    else {
      if (p) r.Fail(pe + ".prefab", "must be a prefab name");
      ok = false;
    }
    // The range is tested in the wider type before narrowing to int, so 5000000000 is refused and
    // doesn't wrap to some small size.
    if (const json* s = r.Member(pj, "size", pe, true);
        s && s->is_number_integer() && s->get<long long>() >= 0 && s->get<long long>() <= 512)
      entry.size = s->get<int>();
    else {
      if (s) r.Fail(pe + ".size", "must be a whole number from 0 to 512");
      ok = false;
    }
    // Compares with the pools accepted so far, so the first valid entry of a type wins and an
    // earlier rejected one doesn't block it. Clearing ok also stops a second message for the same
    // entry.
    for (const PoolEntry& other : result.pools)
      if (ok && other.type == entry.type) {
        r.Fail(pe + ".type", ItemTypeName(entry.type) + " has a pool already; the loader would only use the first");
        ok = false;
      }
    if (ok) result.pools.push_back(entry);
  }
  result.errors = std::move(r.errors);
  return result;
}

PoolsReadResult ReadPoolsFile(const std::filesystem::path& file, const std::string& where) {
  PoolsReadResult result;
  std::string text;
  if (!ReadText(file, where, text, result.errors)) return result;
  return ParsePools(text, where);
}

// The error code keeps a folder that can't be opened from throwing: the loop then has nothing to
// visit and the list comes back empty.
std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // rfind with start 0 can match only at the beginning, so this is a prefix test: "level_1.json"
    // passes, "old_level_1.json" doesn't.
    if (entry.is_regular_file() && name.rfind("level_", 0) == 0 && entry.path().extension() == ".json")
      out.push_back(entry.path());
  }
  // Directory iteration has no defined order, so without the sort the levels could come in a
  // different order on another machine.
  std::sort(out.begin(), out.end());
  return out;
}

// The ordered JSON type keeps the keys in the order they are added, so type and position come
// first in the saved record.
nlohmann::ordered_json ItemRecordToJson(const LevelItemRecord& record) {
  auto round = [](float v) {
    // Four decimals: millimetres, and files that do not churn on float noise.
    const double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    // Turns negative zero into plain zero: -0.00001 rounds to -0.0, which would otherwise be
    // printed with its sign and show up as a change in the file.
    return r == 0.0 ? 0.0 : r;
  };
  const TypeItemData& d = record.data;
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["type"] = ItemTypeName(d.itemType);
  j["position"] = {round(d.localPosition.x), round(d.localPosition.y), round(d.localPosition.z)};
  j["rotation"] = {round(d.localRotation.x), round(d.localRotation.y), round(d.localRotation.z),
                   round(d.localRotation.w)};
  // These two keys are written only for the one type each belongs to; other records fall back to
  // the defaults when read again.
  if (d.itemType == ItemType::Type_5) j["collectable"] = CollectableTypeName(d.collectableType);
  if (d.itemType == ItemType::Type_11) j["hoopLevel"] = HoopLevelName(d.hoopLevel);
  // Goes through text to change from the plain JSON type to the ordered one. The plain type sorts
  // its keys, so the parameters come out alphabetically.
  if (record.params.is_object() && !record.params.empty())
    j["params"] = nlohmann::ordered_json::parse(record.params.dump());
  return j;
}

namespace {
// Works for both JSON types. It writes a value on one line if it fits and otherwise splits it one
// level, leaving each child to make the same choice with two more spaces of indent.
template <class Json>
void Format(const Json& v, int indent, std::string& out) {
  const std::string compact = v.dump();
  // At indent 4 a list of 106 characters stays whole and one of 107 is split. The key in front and
  // the comma behind are not counted, so a line can run somewhat past 110. Plain values and empty
  // containers can't be split and are always written as they are.
  if ((!v.is_object() && !v.is_array()) || compact.size() + static_cast<std::size_t>(indent) <= 110 || v.empty()) {
    out += compact;
    return;
  }
  const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
  const bool obj = v.is_object();
  out += obj ? "{\n" : "[\n";
  std::size_t i = 0;
  // The counter runs beside the iterator only to recognise the last element, which must have no
  // comma after it.
  for (auto it = v.begin(); it != v.end(); ++it, ++i) {
    out += pad;
    // Dumping the key as a JSON value adds the quotes and escapes any special characters in it.
    if (obj) out += Json(it.key()).dump() + ": ";
    Format(*it, indent + 2, out);
    out += i + 1 < v.size() ? ",\n" : "\n";
  }
  out += std::string(static_cast<std::size_t>(indent), ' ') + (obj ? "}" : "]");
}
}  // namespace

// Keys come out in alphabetical order, because that is how the plain JSON type stores them. The
// text ends with a newline.
std::string FormatLevelJson(const nlohmann::json& document) {
  std::string out;
  Format(document, 0, out);
  return out + "\n";
}

// Same layout, but the keys keep the order in which they were added.
std::string FormatLevelJson(const nlohmann::ordered_json& document) {
  std::string out;
  Format(document, 0, out);
  return out + "\n";
}
