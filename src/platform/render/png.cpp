/*
 * Moves pixels between RGBA arrays and PNG data by way of SDL surfaces. Saving builds a surface,
 * encodes it into a byte vector through a custom stream, and only then hands the finished bytes to
 * the atomic file writer, so a failed encode stops before the file is touched. An empty vector is
 * the failure signal along that path. Loading opens a stream over a file or a memory block,
 * decodes it and passes the surface on to become an Image. EnsurePngCodec runs ahead of the
 * encoder and decoder calls.
 */
#include "platform/render/png.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>

#include "platform/core/log.hpp"
#include "platform/files/atomic_file.hpp"
#include "platform/render/surface_image.hpp"

namespace wm {

namespace {

// The static local makes IMG_Init run once, at the first call, while the warning repeats on each
// call if it failed. Callers carry on regardless and report the failure of their own encode or
// decode.
void EnsurePngCodec() {
    static const bool ok = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!ok) WM_LOG_WARN("IMG_Init(PNG): %s", IMG_GetError());
}

// A surface that borrows the pixels; it must not outlive them.
SDL_Surface* WrapPixels(int w, int h, const uint32_t* rgba) {
    if (w <= 0 || h <= 0 || !rgba) return nullptr;
    // SDL wants a non-const pointer, though the encoder only reads. The pitch of w * 4 means rows
    // must be tightly packed, and RGBA32 means bytes in R, G, B, A order on either endianness.
    // Freeing such a surface leaves the caller's pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(rgba), w, h, 32,
                                                        w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) WM_LOG_SDL_ERROR("SDL_CreateRGBSurfaceWithFormatFrom");
    return s;
}

std::optional<Image> FromSurface(SDL_Surface* loaded) {
    if (!loaded) {
        WM_LOG_WARN("PNG load failed: %s", IMG_GetError());
        return std::nullopt;
    }
    return TakeSurfaceImage(loaded);
}

// An SDL_RWops that appends everything written to a byte vector.
SDL_RWops* VectorWriter(std::vector<uint8_t>* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Only the pointer is kept, so the vector must stay alive and in place until the stream is
    // closed.
    rw->hidden.unknown.data1 = out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        // Only telling the position is needed by the encoder; the stream is append-only.
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
            return static_cast<Sint64>(v->size());
        return SDL_SetError("append-only stream");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t num) -> size_t {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* p = static_cast<const uint8_t*>(data);
        v->insert(v->end(), p, p + size * num);
        // SDL2 counts objects here, not bytes: anything other than num would be taken as a short
        // write.
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

namespace {
// Takes over the surface and frees it whether or not encoding worked; a null surface yields an
// empty vector.
std::vector<uint8_t> EncodeSurface(SDL_Surface* s) {
    EnsurePngCodec();
    std::vector<uint8_t> out;
    if (!s) return out;
    SDL_RWops* rw = VectorWriter(&out);
    // The last argument, 1, makes IMG_SavePNG_RW close the stream, so it must not be closed again
    // here.
    if (!rw || IMG_SavePNG_RW(s, rw, 1) != 0) {
        WM_LOG_WARN("PNG encode failed: %s", IMG_GetError());
        // Drops bytes written before the failure, because callers take a non-empty vector for a
        // complete PNG.
        out.clear();
    }
    SDL_FreeSurface(s);
    return out;
}

std::vector<uint8_t> Encode(int w, int h, const uint32_t* rgba) {
    return EncodeSurface(WrapPixels(w, h, rgba));
}

std::vector<uint8_t> EncodeRgb(int w, int h, const uint32_t* rgba) {
    if (w <= 0 || h <= 0 || !rgba) return {};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        WM_LOG_SDL_ERROR("SDL_CreateRGBSurfaceWithFormat");
        return {};
    }
    for (int y = 0; y < h; ++y) {
        // SDL may pad its rows, so the target steps by pitch and the source by w: at w = 5 a row
        // holds 15 bytes of colour but takes 16.
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        const uint32_t* in = rgba + static_cast<ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            row[x * 3 + 0] = static_cast<uint8_t>(ChannelR(in[x]));
            row[x * 3 + 1] = static_cast<uint8_t>(ChannelG(in[x]));
            row[x * 3 + 2] = static_cast<uint8_t>(ChannelB(in[x]));
        }
    }
    return EncodeSurface(s);
}

bool WriteEncoded(const std::string& path, const std::vector<uint8_t>& bytes, std::string* why) {
    // Without this test an empty buffer would go to the writer as if it were the file's contents.
    if (bytes.empty()) {
        if (why) *why = "the picture could not be encoded";
        return false;
    }
    return WriteFileAtomically(path, bytes.data(), bytes.size(), why);
}
}  // namespace

bool SavePng(const std::string& path, int w, int h, const uint32_t* rgba, std::string* why) {
    return WriteEncoded(path, Encode(w, h, rgba), why);
}

bool SaveRgbPng(const std::string& path, int w, int h, const uint32_t* rgba, std::string* why) {
    return WriteEncoded(path, EncodeRgb(w, h, rgba), why);
}

bool SavePng(const std::string& path, const Image& image, std::string* why) {
    return SavePng(path, image.w, image.h, image.rgba.data(), why);
}

std::optional<Image> LoadPng(const std::string& path) {
    EnsurePngCodec();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        WM_LOG_WARN("cannot open %s: %s", path.c_str(), SDL_GetError());
        return std::nullopt;
    }
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here on success and failure alike.
    // The decoded surface has its own pixels and does not need the stream any more.
    SDL_Surface* s = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    return FromSurface(s);
}

std::vector<uint8_t> EncodePng(const Image& image) {
    return Encode(image.w, image.h, image.rgba.data());
}

std::optional<Image> DecodePng(const uint8_t* data, size_t size) {
    EnsurePngCodec();
    if (!data || size == 0) return std::nullopt;
    // The stream reads straight from the caller's buffer without copying; decoding finishes before
    // the return, so the buffer need not outlive this call.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return std::nullopt;
    SDL_Surface* s = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    return FromSurface(s);
}

}  // namespace wm
