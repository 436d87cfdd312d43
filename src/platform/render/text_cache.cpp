/*
 * Looks up a text's texture by key and, on a miss, makes it, stores it at the front of the list
 * and evicts from the back. The list holds the entries and the map points into it, so both must
 * change together. The cache owns the textures; a returned id is good only while its entry lives.
 */
#include "platform/render/text_cache.hpp"

#include <cstring>

namespace wm {

TextCache::TextCache(RenderBackend& backend, FontLibrary& fonts, size_t maxEntries)
    : backend_(backend), fonts_(fonts), max_(maxEntries > 0 ? maxEntries : 1) {}

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
    for (Entry& e : lru_)
        if (e.value.texture) backend_.DestroyTexture(e.value.texture);
    lru_.clear();
    map_.clear();
}

void TextCache::SetMaxEntries(size_t n) {
    max_ = n > 0 ? n : 1;
    Evict();
}

void TextCache::MakeKey(std::string_view utf8, int pixelSize, TextStyle style) {
    // Fixed-size binary prefix, then the text: no separator the text could contain.
    char head[6];
    std::memcpy(head, &pixelSize, 4);
    head[4] = static_cast<char>(style.weight);
    head[5] = static_cast<char>(style.outline);
    key_.assign(head, sizeof head);
    key_.append(utf8);
}

TextTexture TextCache::Get(std::string_view utf8, int pixelSize, TextStyle style) {
    if (utf8.empty()) return {0, {0, static_cast<float>(fonts_.LineHeight(pixelSize, style))}};
    MakeKey(utf8, pixelSize, style);
    uint64_t frame = backend_.FrameIndex();
    auto it = map_.find(key_);
    if (it != map_.end()) {
        // Splicing moves the node without invalidating the iterator held in the map.
        lru_.splice(lru_.begin(), lru_, it->second);
        it->second->lastFrame = frame;
        return it->second->value;
    }

    TextTexture t;
    if (backend_.IsNull()) {
        t.size = fonts_.Measure(utf8, pixelSize, style);
        if (t.size.x > 0)
            t.texture = backend_.CreateTexture(static_cast<int>(t.size.x),
                                               static_cast<int>(t.size.y), nullptr, true);
    } else {
        Image img = fonts_.Render(utf8, pixelSize, style);
        if (!img.Empty()) {
            t.texture = backend_.CreateTexture(img.w, img.h, img.rgba.data(), true);
            t.size = {static_cast<float>(img.w), static_cast<float>(img.h)};
        }
    }
    // A text that could not be rendered is stored too, with texture 0, so it is not tried again
    // while its entry lasts.
    lru_.push_front({key_, t, frame});
    map_.emplace(key_, lru_.begin());
    Evict();
    return t;
}

void TextCache::Evict() {
    uint64_t frame = backend_.FrameIndex();
    // The cap is at least 1, so a size above it means back() is valid. If that least recently used
    // entry was used this frame, so were those before it.
    while (map_.size() > max_ && lru_.back().lastFrame != frame) {
        Entry& e = lru_.back();
        if (e.value.texture) backend_.DestroyTexture(e.value.texture);
        map_.erase(e.key);
        lru_.pop_back();
    }
}

}  // namespace wm
