#pragma once
// Rendered text kept as textures, keyed by (text, pixel size, style), least recently used
// evicted past a cap. Entries used in the current frame are never evicted (their draws may
// still be queued), so a frame with more distinct texts than the cap goes over it until the
// next frame. On the null backend nothing is rendered: the texture only carries the size.
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/backend.hpp"
#include "platform/render/text.hpp"

namespace wm {

struct TextTexture {
    TextureId texture = 0;  // 0 for empty text or no font
    Vec2 size;              // pixels; empty text still has the line height
};

class TextCache {
  public:
    TextCache(RenderBackend& backend, FontLibrary& fonts, size_t maxEntries = 512);
    ~TextCache();  // destroys its textures; the backend must still exist
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    TextTexture Get(std::string_view utf8, int pixelSize, TextStyle style = {});
    void Clear();
    size_t Count() const { return map_.size(); }
    void SetMaxEntries(size_t n);

  private:
    struct Entry {
        std::string key;
        TextTexture value;
        uint64_t lastFrame = 0;
    };
    void MakeKey(std::string_view utf8, int pixelSize, TextStyle style);
    void Evict();

    RenderBackend& backend_;
    FontLibrary& fonts_;
    size_t max_;
    std::list<Entry> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> map_;
    std::string key_;  // reused so a hit allocates nothing
};

}  // namespace wm
