/*
 * Runs a share in the page's JavaScript and polls it from C++ through an integer id. Start hands
 * over the picture and texts and gets the id; promise callbacks later set the record's end, and
 * Done copies the record into outcome_, drops it and zeroes id_. A nonzero id belongs to one
 * handle at a time, so moves take it over and the destructor drops a record that was not read.
 */
#include <emscripten.h>

#include <utility>

#include "platform/app/web_share.hpp"

namespace wm {

namespace {

// The page's JavaScript is not C++: the formatter would break its operators.
// clang-format off
// The ends are WebShareEnd's numbers. The page keeps one record per share (Module.wmShares).
EM_JS(int, wm_share_start,
      (const uint8_t* png, int size, const char* name, const char* title, const char* text), {
    var shares = Module.wmShares || (Module.wmShares = {next: 1, all: {}});
    var id = shares.next++;
    var s = {end: 0, copied: 0, detail: ""};
    shares.all[id] = s;
    var bytes = HEAPU8.slice(png, png + size);
    var fileName = UTF8ToString(name);
    var message = UTF8ToString(text);
    var words = function(e) { return String((e && (e.message || e.name)) || e); };
    var download = function() {
        try {
            var url = URL.createObjectURL(new Blob([bytes], {type: "image/png"}));
            var a = document.createElement("a");
            a.href = url;
            a.download = fileName;
            a.style.display = "none";
            document.body.appendChild(a);
            a.click();
            document.body.removeChild(a);
            // The URL outlives the click by a minute (60000 ms), since the browser may still be
            // reading the blob when click() returns.
            setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        } catch (e) {
            s.detail = words(e);
            s.end = 4;
            return;
        }
        // The end is 3 whether or not the text was copied. After a failed share sheet, a
        // successful copy passes no reason, so the sheet's error stays in detail.
        var copied = function(yes, why) {
            s.copied = yes;
            if (why) s.detail = why;
            s.end = 3;
        };
        if (navigator.clipboard && navigator.clipboard.writeText)
            navigator.clipboard.writeText(message).then(
                function() { copied(1); }, function(e) { copied(0, words(e)); });
        else
            copied(0, "this page has no clipboard");
    };
    var data = null;
    try {
        data = {files: [new File([bytes], fileName, {type: "image/png"})],
                title: UTF8ToString(title), text: message};
    } catch (e) {
        // With no data the test below is false and the picture is downloaded.
        data = null;
    }
    if (data && navigator.share && navigator.canShare && navigator.canShare(data)) {
        navigator.share(data).then(function() { s.end = 1; }, function(e) {
            if (e && e.name === "AbortError") {
                s.end = 2;
                return;
            }
            // Kept before the fallback starts, so the outcome can tell why the sheet was not used.
            s.detail = words(e);
            download();
        });
    } else {
        download();
    }
    return id;
});

EM_JS(int, wm_share_end, (int id), {
    var s = Module.wmShares && Module.wmShares.all[id];
    return s ? s.end : 4;
});

EM_JS(int, wm_share_copied, (int id), { return Module.wmShares.all[id].copied; });

EM_JS(int, wm_share_detail_size, (int id), {
    return lengthBytesUTF8(Module.wmShares.all[id].detail);
});

EM_JS(void, wm_share_detail_copy, (int id, char* out, int size), {
    stringToUTF8(Module.wmShares.all[id].detail, out, size + 1);
});

// The browser finishes what it started; the record only goes.
EM_JS(void, wm_share_drop, (int id), {
    if (Module.wmShares) delete Module.wmShares.all[id];
});
// clang-format on

}  // namespace

WebShare WebShare::Start(const std::vector<uint8_t>& png, const std::string& fileName,
                         const std::string& title, const std::string& text) {
    WebShare share;
    // The page copies the bytes and strings before this returns, so the arguments need not outlive
    // the call.
    share.id_ = wm_share_start(png.data(), static_cast<int>(png.size()), fileName.c_str(),
                               title.c_str(), text.c_str());
    // Replaces the default Failed outcome with Running until Done reads the real one.
    share.outcome_ = WebShareOutcome{};
    return share;
}

WebShare::~WebShare() {
    if (id_ != 0) wm_share_drop(id_);
}

// The source is left with id 0: its destructor drops nothing and its Done() is true.
WebShare::WebShare(WebShare&& o) noexcept
    : id_(std::exchange(o.id_, 0)), outcome_(std::move(o.outcome_)) {}

WebShare& WebShare::operator=(WebShare&& o) noexcept {
    if (this != &o) {
        if (id_ != 0) wm_share_drop(id_);
        id_ = std::exchange(o.id_, 0);
        outcome_ = std::move(o.outcome_);
    }
    return *this;
}

// Ids start at 1, so 0 is free to mean that nothing is left to read.
bool WebShare::Done() const {
    if (id_ == 0) return true;
    const int end = wm_share_end(id_);
    if (end == 0) return false;
    outcome_.end = static_cast<WebShareEnd>(end);
    outcome_.textCopied = wm_share_copied(id_) != 0;
    const int size = wm_share_detail_size(id_);
    // One byte more for the terminator stringToUTF8 writes: a detail of 5 bytes gets 6, then is
    // cut back to 5.
    outcome_.detail.assign(static_cast<size_t>(size) + 1, '\0');
    wm_share_detail_copy(id_, outcome_.detail.data(), size);
    outcome_.detail.resize(static_cast<size_t>(size));
    wm_share_drop(id_);
    id_ = 0;
    return true;
}

const WebShareOutcome& WebShare::Result() const { return outcome_; }

}  // namespace wm
