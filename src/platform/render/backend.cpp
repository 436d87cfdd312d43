/*
 * Anchors the renderer interface with one out-of-line definition of its destructor.
 */
#include "platform/render/backend.hpp"

namespace wm {

RenderBackend::~RenderBackend() = default;

}  // namespace wm
