#pragma once
// Reading a saved record's JSON text value by value. Each read checks the type and the range
// of one value; the first problem found is kept, and every later read fails at once, so a
// record is read in one pass and then either used whole or not at all.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace wm {

class SavedJsonReader {
  public:
    // The object at `key` of `parent`, or none (a problem) when missing or not an object.
    const nlohmann::json* Object(const nlohmann::json& parent, const char* key);
    const nlohmann::json* Array(const nlohmann::json& parent, const char* key);
    // A whole number from `lo` to `hi`.
    bool Int(const nlohmann::json& parent, const char* key, int& out, long long lo, long long hi);
    // An index into a list of `size` entries; -1 too when `noneAllowed`. A size of 0 is a list
    // the game does not have: any index from 0 up is taken.
    bool Index(const nlohmann::json& parent, const char* key, int& out, size_t size,
               bool noneAllowed);
    bool IndexValue(const nlohmann::json& value, const std::string& what, int& out, size_t size,
                    bool noneAllowed);
    // A finite number from `lo` to `hi`.
    bool Float(const nlohmann::json& parent, const char* key, float& out, float lo, float hi);
    bool FloatValue(const nlohmann::json& value, const std::string& what, float& out, float lo,
                    float hi);
    bool String(const nlohmann::json& parent, const char* key, std::string& out);

    bool Fail(const std::string& problem);
    bool Ok() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }

  private:
    const nlohmann::json* Field(const nlohmann::json& parent, const char* key);
    std::string problem_;
};

// Parses `text` as a JSON object; none (a problem in `reader`) when it is not one.
bool ParseSavedObject(const std::string& text, nlohmann::json& out, SavedJsonReader& reader);

}  // namespace wm
