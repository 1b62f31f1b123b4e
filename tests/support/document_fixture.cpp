// The document fixture.
#include "support/document_fixture.h"

#include <cstdint>

#include "../../examples/demo/demo_rom.h"
#include "editor/grid_keys.h"
#include "shell/document_commands.h"
#include "shell/page_registry.h"

namespace {

// Starts an App on fixed map addresses, opens ROM images through the queued file dialog and counts
// the message boxes shown. Call startWorkspace before opening or editing, since it runs these
// hooks and builds the pages.
constexpr const char* kLayoutHooks = R"(
num getlofuelx() { return 16; }
num getlofuely() { return 16; }
num gethifuelx() { return 16; }
num gethifuely() { return 16; }
num getlofuel() { return 0x4000; }
num gethifuel() { return 0x4200; }
num getloign() { return 0x4400; }
num gethiign() { return 0x4500; }
num getebc() { return 0x4600; }
num getmapscl() { return 0x6000; }
num getmapsen() { return 2; }
num getlorpm() { return 0x6010; }
num gethirpm() { return 0x6020; }
num opened = 0;
num closed = 0;
num saved = 0;
void open() { opened++; }
void close() { closed++; }
void save() { saved++; }
)";

}  // namespace

std::string DocumentFixture::demoImage() {
  static std::uint8_t image[demo::kImageSize];
  demo::buildImage(image);
  // The explicit length keeps zero bytes, which would otherwise end the string early.
  return std::string(reinterpret_cast<const char*>(image), sizeof image);
}

void DocumentFixture::startWorkspace(const std::string& extra) {
  // Extra script text follows the hooks, so it can use the counters declared there.
  startWith(std::string(kLayoutHooks) + extra);
  buildPages(*app);
  createHeadlessGridPages(*app);
}

bool DocumentFixture::openFile(const std::string& name) {
  // The answer must be queued before openDocument runs, as the dialog is answered from memory.
  ui.queueFile(pathOf(name));
  return openDocument(*app);
}

bool DocumentFixture::openDemo(const std::string& name) {
  writeFile(name, demoImage());
  return openFile(name);
}

int DocumentFixture::boxCount(const std::string& text) const {
  int n = 0;
  // Each exact match adds 1, so a box that merely contains the text is not counted.
  for (const auto& box : ui.boxes) n += box.text == text;
  return n;
}

int DocumentFixture::saveQuestions() const { return boxCount(kSaveQuestion); }

void DocumentFixture::userEdit() {
  MapView& view = app->views[kFuelLo];
  // The key acts on the selection, so the cell is marked first.
  view.selection[0][0] = 1;
  gridKeyDown(app->editor, view, kKeyPadPlus, false);
}
