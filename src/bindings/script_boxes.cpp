// Message boxes of host calls: one showing per box and call, the repeats logged.
#include "bindings/script_boxes.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "script/host_call.h"
#include "script/interpreter.h"

namespace {

std::uint64_t mix(std::uint64_t hash, std::string_view bytes) {
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Text and caption with their lengths, so that no split of one text between the two matches
// another box.
std::uint64_t boxKey(std::string_view text, std::string_view caption, platform::Buttons buttons,
                     platform::Icon icon) {
  std::uint64_t hash = 14695981039346656037ull;
  hash = mix(hash, caption);
  hash = (hash ^ caption.size()) * 1099511628211ull;
  hash = mix(hash, text);
  hash = (hash ^ text.size()) * 1099511628211ull;
  hash = (hash ^ static_cast<unsigned>(buttons)) * 1099511628211ull;
  return (hash ^ static_cast<unsigned>(icon)) * 1099511628211ull;
}

// What a repeat gets while the first showing is still open: the answer that changes nothing.
platform::Answer cautiousAnswer(platform::Buttons buttons) {
  switch (buttons) {
    case platform::Buttons::Ok: return platform::Answer::Ok;
    case platform::Buttons::YesNo: return platform::Answer::No;
    case platform::Buttons::OkCancel:
    case platform::Buttons::YesNoCancel: return platform::Answer::Cancel;
  }
  return platform::Answer::Ok;
}

}  // namespace

platform::Answer ScriptBoxes::messageBox(std::string_view text, std::string_view caption,
                                         platform::Buttons buttons, platform::Icon icon) {
  if (!engine_ || !engine_->call) return inner_ ? inner_->messageBox(text, caption, buttons, icon)
                                                : platform::Answer::Ok;
  const std::uint64_t key = boxKey(text, caption, buttons, icon);
  if (ShownBoxRecord* shown = shownBefore(*engine_, key)) {
    ++shown->repeats;
    return static_cast<platform::Answer>(shown->answer);
  }
  // Remembered before it is shown: hooks that run while it is up see it as shown already.
  char line[sizeof ShownBoxRecord::line];
  int n = std::snprintf(line, sizeof line, "%.*s: %.*s", static_cast<int>(caption.size()),
                        caption.data(), static_cast<int>(text.size()), text.data());
  std::size_t length = n < 0 ? 0 : static_cast<std::size_t>(n);
  if (length > sizeof line - 1) length = sizeof line - 1;
  HostCall* call = engine_->call;
  rememberBox(*engine_, key, static_cast<std::int32_t>(cautiousAnswer(buttons)),
              std::string_view(line, length));
  platform::Answer answer = inner_ ? inner_->messageBox(text, caption, buttons, icon)
                                   : cautiousAnswer(buttons);
  for (int i = 0; i < call->boxCount; ++i)
    if (call->boxes[i].key == key) call->boxes[i].answer = static_cast<std::int32_t>(answer);
  return answer;
}

bool ScriptBoxes::chooseFile(const platform::FileDialogRequest& request, char* path,
                             std::size_t capacity) {
  if (inner_) return inner_->chooseFile(request, path, capacity);
  if (capacity) path[0] = '\0';
  return false;
}

void ScriptBoxes::setClipboardText(std::string_view text) {
  if (inner_) inner_->setClipboardText(text);
}

std::size_t ScriptBoxes::clipboardText(char* out, std::size_t capacity) {
  if (inner_) return inner_->clipboardText(out, capacity);
  if (capacity) out[0] = '\0';
  return 0;
}

void ScriptBoxes::openWithDefaultViewer(std::string_view path) {
  if (inner_) inner_->openWithDefaultViewer(path);
}
