#pragma once
// PNG files and buffers through SDL2_image. Needs no display and no SDL_Init.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/image.hpp"

namespace wm {

// Written whole or not at all (see WriteFileAtomically); false, with the reason in `why`, when
// the picture could not be encoded or the file not written in full.
bool SavePng(const std::string& path, const Image& image, std::string* why = nullptr);
bool SavePng(const std::string& path, int w, int h, const uint32_t* rgba,
             std::string* why = nullptr);
// A picture without transparency (a drawn frame) as 24-bit RGB: the alpha is dropped.
bool SaveRgbPng(const std::string& path, int w, int h, const uint32_t* rgba,
                std::string* why = nullptr);
// Any colour type the file has comes back as RGBA, top row first.
std::optional<Image> LoadPng(const std::string& path);

// The same, in memory (the shared picture is sent as bytes). Empty on failure.
std::vector<uint8_t> EncodePng(const Image& image);
std::optional<Image> DecodePng(const uint8_t* data, size_t size);

}  // namespace wm
