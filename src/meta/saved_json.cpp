/*
 * Reads typed values out of parsed JSON. The keyed reads fetch the value through Field, which
 * refuses once a problem is recorded, then test type and range and report through Fail. An output
 * argument of these reads is written only after its checks pass, so a failed read leaves it as it
 * was.
 */
#include "meta/saved_json.hpp"

#include <cmath>
#include <sstream>

namespace wm {

namespace {
std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }
// Stream formatting keeps the limits short in messages: 0.5 prints as "0.5", where std::to_string
// would give "0.500000".
std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

// An empty problem_ means success, so `problem` must not be empty. The constant false lets a
// caller report and return in one statement.
bool SavedJsonReader::Fail(const std::string& problem) {
    if (problem_.empty()) problem_ = problem;
    return false;
}

// The pointer leads into `parent`, which must outlive its use. A parent that is not an object
// finds no key, so the key is reported as missing.
const nlohmann::json* SavedJsonReader::Field(const nlohmann::json& parent, const char* key) {
    if (!Ok()) return nullptr;
    auto it = parent.find(key);
    if (it == parent.end()) {
        Fail(Quoted(key) + " is missing");
        return nullptr;
    }
    return &*it;
}

const nlohmann::json* SavedJsonReader::Object(const nlohmann::json& parent, const char* key) {
    const nlohmann::json* v = Field(parent, key);
    if (v && !v->is_object()) {
        Fail(Quoted(key) + " is not an object");
        return nullptr;
    }
    return v;
}

const nlohmann::json* SavedJsonReader::Array(const nlohmann::json& parent, const char* key) {
    const nlohmann::json* v = Field(parent, key);
    if (v && !v->is_array()) {
        Fail(Quoted(key) + " is not a list");
        return nullptr;
    }
    return v;
}

bool SavedJsonReader::Int(const nlohmann::json& parent, const char* key, int& out, long long lo,
                          long long hi) {
    const nlohmann::json* v = Field(parent, key);
    if (!v) return false;
    // A huge unsigned value reads back negative here and is refused with the rest.
    if (!v->is_number_integer() || v->get<long long>() < lo || v->get<long long>() > hi)
        return Fail(Quoted(key) + " is not a whole number from " + std::to_string(lo) + " to " +
                    std::to_string(hi));
    // The range was tested as long long, so this fits as long as the caller's `lo` and `hi` lie
    // within int.
    out = v->get<int>();
    return true;
}

bool SavedJsonReader::IndexValue(const nlohmann::json& value, const std::string& what, int& out,
                                 size_t size, bool noneAllowed) {
    if (!Ok()) return false;
    long long lo = noneAllowed ? -1 : 0;
    // The cast comes before the subtraction to keep it signed. A size of 6 accepts 0 to 5, and -1
    // as well with `noneAllowed`.
    long long hi = size == 0 ? 0x7fffffffLL : static_cast<long long>(size) - 1;
    if (!value.is_number_integer() || value.get<long long>() < lo || value.get<long long>() > hi)
        return Fail(what + " is not an index" + (noneAllowed ? " (or -1)" : "") +
                    (size == 0 ? std::string() : " into a list of " + std::to_string(size)));
    out = value.get<int>();
    return true;
}

bool SavedJsonReader::Index(const nlohmann::json& parent, const char* key, int& out, size_t size,
                            bool noneAllowed) {
    const nlohmann::json* v = Field(parent, key);
    return v && IndexValue(*v, Quoted(key), out, size, noneAllowed);
}

bool SavedJsonReader::FloatValue(const nlohmann::json& value, const std::string& what, float& out,
                                 float lo, float hi) {
    if (!Ok()) return false;
    // NAN stands in for a value that is not a number, so the finite test below refuses both cases.
    // Whole numbers are accepted too.
    double d = value.is_number() ? value.get<double>() : NAN;
    if (!std::isfinite(d) || d < lo || d > hi)
        return Fail(what + " is not a number from " + Number(lo) + " to " + Number(hi));
    out = static_cast<float>(d);
    return true;
}

bool SavedJsonReader::Float(const nlohmann::json& parent, const char* key, float& out, float lo,
                            float hi) {
    const nlohmann::json* v = Field(parent, key);
    return v && FloatValue(*v, Quoted(key), out, lo, hi);
}

bool SavedJsonReader::String(const nlohmann::json& parent, const char* key, std::string& out) {
    const nlohmann::json* v = Field(parent, key);
    if (!v) return false;
    if (!v->is_string()) return Fail(Quoted(key) + " is not a text");
    out = v->get<std::string>();
    return true;
}

bool ParseSavedObject(const std::string& text, nlohmann::json& out, SavedJsonReader& reader) {
    // With exceptions turned off, bad text gives a discarded value instead of a throw. `out` is
    // overwritten even when the call fails.
    out = nlohmann::json::parse(text, nullptr, false);
    if (out.is_discarded()) return reader.Fail("the text is not valid JSON");
    if (!out.is_object()) return reader.Fail("the text is not a JSON object");
    return true;
}

}  // namespace wm
