#pragma once
// The page's side of the web module (illusions_web.js), as the C++ files of the module call it.
// Internal to platform/web.

#include <cstdint>

namespace rt::WebPage {

// The page's input as the queue drains it: kind, source, x, y (canvas pixels from the top-left).
enum class EventKind { PointerDown, PointerMove, PointerUp, PointerCancel, BackDown, BackUp, Hidden, Shown };
struct Event {
  double kind, source, x, y;  // source: a pointer's id; for BackDown, 1 when it is a key repeat
};

}  // namespace rt::WebPage

extern "C" {
void web_start();
int web_take_events(rt::WebPage::Event* buffer, int max);
void web_canvas_size(int follow, int* width, int* height);
int web_create_context();
void web_frame_drawn();
void web_exited(int code);
void web_language(char* buffer, int size);
void web_open_url(const char* url);
void web_set_wake_lock(int on);
char* web_storage_read(const char* name);  // malloc'd, or null
int web_storage_write(const char* name, const char* text, char* error, int size);
void web_storage_describe(char* buffer, int size);
int web_audio_open();
void web_audio_decode(double clip, const uint8_t* bytes, int length);
int web_audio_play(int voice, double clip, int loop, double gain);
void web_audio_stop(int voice);
void web_audio_pause(int voice);
void web_audio_resume(int voice);
void web_audio_gain(int voice, double gain);
int web_audio_state(int voice);
}
