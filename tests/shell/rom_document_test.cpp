// Open, Close, Save and Save As: the question sequences, the saved flag, and bad files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "shell/document_commands.h"
#include "shell/menu_commands.h"
#include "shell/page_registry.h"
#include "support/document_fixture.h"

namespace fs = std::filesystem;
using platform::Answer;

namespace {

// One user step of a question sequence.
enum class Step {
  Open,          // open a.bin (the demo image)
  OpenSecond,    // open b.bin (the demo image)
  Save,
  SaveAsB,       // Save As, dialog answers c.bin
  SaveAsCancel,
  Edit,          // keypad + on a selected Fuel Lo cell
  NativeEdit,    // a hook changes a grid and a byte through natives only
  BreakSave,     // a.bin becomes a directory, so the next save to it fails
  Close,
  CloseYesToC,             // Close; its Save As dialog answers c.bin
  CloseYesToBrokenTarget,  // Close; its Save As dialog answers a directory
  OpenSecondCancelled,     // Open b.bin, refused
  QueueC,                  // the next file dialog answers c.bin
  Exit,          // "E&xit"
  End,           // the program ends (the last Close)
};

struct QuestionCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<Answer> answers;  // given to the questions in turn; none: No
  int questions;                // save questions asked over the whole sequence
  int closeHooks;               // "close" hook calls over the whole sequence
  bool openAtEnd = false;       // a document is still open after the sequence
};

void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class CloseQuestions : public DocumentFixture,
                       public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(CloseQuestions, AskOnlyWhenUnsavedWorkIsOpen) {
  const QuestionCase& c = GetParam();
  startWorkspace("void touch() { settablevalue(1, 1, 0, 321); writebyte(0x7000, 9); }\n");
  writeFile("a.bin", demoImage());
  writeFile("b.bin", demoImage());
  for (Answer a : c.answers) ui.queueAnswer(a);
  for (Step step : c.steps) {
    switch (step) {
      case Step::Open: ASSERT_TRUE(openFile("a.bin")); break;
      case Step::OpenSecond: ASSERT_TRUE(openFile("b.bin")); break;
      case Step::Save: saveDocument(*app); break;
      case Step::SaveAsB: ui.queueFile(pathOf("c.bin")); saveDocumentAs(*app); break;
      case Step::SaveAsCancel: saveDocumentAs(*app); break;
      case Step::Edit: userEdit(); break;
      case Step::NativeEdit: call("touch"); break;
      case Step::BreakSave:
        fs::remove(pathOf("a.bin"));
        fs::create_directory(pathOf("a.bin"));
        break;
      case Step::Close: closeDocument(*app); break;
      case Step::CloseYesToC: ui.queueFile(pathOf("c.bin")); closeDocument(*app); break;
      case Step::CloseYesToBrokenTarget:
        fs::create_directory(pathOf("d.bin"));
        ui.queueFile(pathOf("d.bin"));
        closeDocument(*app);
        break;
      case Step::OpenSecondCancelled: ASSERT_FALSE(openFile("b.bin")); break;
      case Step::QueueC: ui.queueFile(pathOf("c.bin")); break;
      case Step::Exit: runMenuCommand(*app, kMenuExit); break;
      case Step::End: finish(); break;
    }
  }
  EXPECT_EQ(saveQuestions(), c.questions);
  EXPECT_EQ(variable("closed"), c.closeHooks);
  EXPECT_EQ(documentOpen(*app), c.openAtEnd);
  for (const auto& box : ui.boxes)
    if (box.text == kSaveQuestion) {
      EXPECT_EQ(box.caption, "Wait!");
      EXPECT_EQ(box.buttons, platform::Buttons::YesNoCancel);
    }
}

using S = Step;
INSTANTIATE_TEST_SUITE_P(
    Sequences, CloseQuestions,
    ::testing::Values(
        QuestionCase{"OpenClose", {S::Open, S::Close}, {}, 1, 1},
        QuestionCase{"OpenSaveClose", {S::Open, S::Save, S::Close}, {}, 0, 1},
        QuestionCase{"FailedSaveThenCloseAsks", {S::Open, S::BreakSave, S::Save, S::Close}, {}, 1, 1},
        QuestionCase{"SaveEditCloseAsks", {S::Open, S::Save, S::Edit, S::Close}, {}, 1, 1},
        QuestionCase{"SaveNativeEditCloseDoesNotAsk", {S::Open, S::Save, S::NativeEdit, S::Close}, {}, 0, 1},
        QuestionCase{"SaveAsCancelledThenCloseAsks", {S::Open, S::SaveAsCancel, S::Close}, {}, 1, 1},
        QuestionCase{"SaveAsThenCloseDoesNotAsk", {S::Open, S::SaveAsB, S::Close}, {}, 0, 1},
        QuestionCase{"CloseAtStartAsksNothing", {S::Close}, {}, 0, 1},
        QuestionCase{"CloseTwiceAsksOnce", {S::Open, S::Close, S::Close}, {}, 1, 2},
        QuestionCase{"SecondOpenClosesFirst", {S::Open, S::OpenSecond}, {}, 1, 1, true},
        QuestionCase{"ExitNoThenEndAsksOnce", {S::Open, S::Exit, S::End}, {Answer::No}, 1, 2},
        QuestionCase{"FrameCloseWithDocumentAsksOnce", {S::Open, S::End}, {}, 1, 1},
        QuestionCase{"EndWithNothingOpenAsksNothing", {S::End}, {}, 0, 1},
        QuestionCase{"ExitAtStartThenEndAsksNothing", {S::Exit, S::End}, {}, 0, 2},
        QuestionCase{"ExitYesSavesAsThenEndAsksNothing", {S::Open, S::QueueC, S::Exit, S::End}, {Answer::Yes}, 1, 2},
        QuestionCase{"ExitYesWithSaveAsCancelledAsksAgainAtTheEnd", {S::Open, S::Exit, S::End}, {Answer::Yes}, 2, 1},
        QuestionCase{"EditThenSaveCloseDoesNotAsk", {S::Open, S::Edit, S::Save, S::Close}, {}, 0, 1},
        // Cancel abandons the Close and what asked for it; the next Close asks again.
        QuestionCase{"CancelKeepsTheDocumentOpen", {S::Open, S::Close}, {Answer::Cancel}, 1, 0, true},
        QuestionCase{"CancelThenCloseAsksAgain", {S::Open, S::Close, S::Close}, {Answer::Cancel}, 2, 1},
        QuestionCase{"CancelAbandonsTheSecondOpen", {S::Open, S::OpenSecondCancelled}, {Answer::Cancel}, 1, 0, true},
        QuestionCase{"CancelAbandonsExit", {S::Open, S::Exit}, {Answer::Cancel}, 1, 0, true},
        QuestionCase{"YesWithSaveAsCancelledAbandonsTheClose", {S::Open, S::Close}, {Answer::Yes}, 1, 0, true},
        QuestionCase{"YesWithAFailedSaveAsAbandonsTheClose", {S::Open, S::CloseYesToBrokenTarget}, {Answer::Yes}, 1, 0, true},
        QuestionCase{"YesWithSaveAsClosesAfterWriting", {S::Open, S::CloseYesToC}, {Answer::Yes}, 1, 1},
        // At the program's end a Cancel ends it without closing: no hook, nothing written.
        QuestionCase{"CancelAtTheEndClosesNothing", {S::Open, S::End}, {Answer::Cancel}, 1, 0, true},
        QuestionCase{"ExitCancelledThenEndNo", {S::Open, S::Exit, S::End}, {Answer::Cancel, Answer::No}, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class DocumentTest : public DocumentFixture {};

TEST_F(DocumentTest, YesOnCloseRunsSaveAsAndCancellingItKeepsTheDocument) {
  startWorkspace();
  ASSERT_TRUE(openDemo());
  userEdit();
  userEdit();
  ui.queueAnswer(Answer::Yes);
  EXPECT_FALSE(closeDocument(*app));
  ASSERT_EQ(ui.dialogs.size(), 2u);  // the Open dialog, then Save As
  EXPECT_TRUE(ui.dialogs.back().save);
  EXPECT_TRUE(ui.dialogs.back().confirmOverwrite);
  EXPECT_EQ(ui.dialogPatterns.back(), "*.bin");
  EXPECT_EQ(variable("saved"), 1);  // the "save" hook ran before the dialog
  EXPECT_EQ(variable("closed"), 0);
  EXPECT_TRUE(documentOpen(*app));
  EXPECT_EQ(window.title, "Karvelo - " + pathOf("a.bin"));
  // Still the document it was, history and all.
  EXPECT_EQ(undoableSteps(app->editor), 2);
  userEdit();
  EXPECT_EQ(undoableSteps(app->editor), 3) << "edits record again";
}

// Each hook leaves a digit in `seen`, so the number spells the order the hooks ran in up to
// "getebc"; the document hooks also note what they could see of the image, the grids and the
// controls.
TEST_F(DocumentTest, HooksRunInTheirOrderAroundLoadBindPopulateAndDump) {
  startWith(R"(
num seen = 0; num openByte = 0; num openCell = 0; num closeByte = 0; num closeItem = 0;
num item = 0; num atEbc = 0;
void step(num k) { seen = seen * 10; seen = seen + k; }
void open() { seen = 1; openByte = readbyte(0x4000); openCell = gettablevalue(0, 0, 0);
  item = CreateEdit(0, 0, 50, 20, 4, "", ""); SetItem(item, 7); }
num getlofuelx() { step(1); return 16; }
num getlofuely() { step(2); return 16; }
num gethifuelx() { step(3); return 16; }
num gethifuely() { step(4); return 16; }
num getloign() { step(5); return 0x4400; }
num getlofuel() { step(6); return 0x4000; }
num gethiign() { step(7); return 0x4500; }
num gethifuel() { step(8); return 0x4200; }
num getebc() { step(9); atEbc = seen; return 0x4600; }
void save() { writebyte(0x4000, 0); }
void close() { closeByte = readbyte(0x4000); closeItem = GetItem(item); }
)");
  buildPages(*app);
  createHeadlessGridPages(*app);
  std::string image = demoImage();
  ASSERT_NE(image[0x4000], 0);
  ASSERT_TRUE(openDemo("a.bin"));
  EXPECT_EQ(variable("atEbc"), 1123456789);  // populating asks the fuel hooks again later
  // "open" sees the bytes just read and the grids not yet populated.
  EXPECT_EQ(variable("openByte"), static_cast<unsigned char>(image[0x4000]));
  EXPECT_EQ(variable("openCell"), 0);
  EXPECT_NE(app->views[kFuelLo].grid[0][0], 0);
  // "save" runs before the grids are encoded, so the map's byte is the grid's again.
  ASSERT_TRUE(saveDocument(*app));
  EXPECT_EQ(file("a.bin")[0x4000], image[0x4000]);
  // "close" runs before the pool is zeroed and the controls are destroyed.
  closeDocument(*app);
  EXPECT_EQ(variable("closeByte"), static_cast<unsigned char>(image[0x4000]));
  EXPECT_EQ(variable("closeItem"), 7);
}

TEST_F(DocumentTest, FileDialogsAndFailureBoxesAreTheDocumentsOwn) {
  startWorkspace();
  ASSERT_TRUE(openDemo());
  ui.queueFile(pathOf("missing-dir/b.bin"));
  EXPECT_TRUE(saveDocumentAs(*app));  // the write fails; the dialog was answered
  ASSERT_EQ(ui.dialogs.size(), 2u);
  for (const auto& dialog : ui.dialogs) {
    EXPECT_EQ(dialog.filterText, "Rom Files *.bin");
    EXPECT_EQ(dialog.pattern, "*.bin");
    EXPECT_EQ(dialog.initialName, "*.bin");
  }
  EXPECT_TRUE(ui.dialogs[0].mustExist);
  EXPECT_FALSE(ui.dialogs[0].save);
  EXPECT_TRUE(ui.dialogs[1].save);
  EXPECT_TRUE(ui.dialogs[1].confirmOverwrite);
  EXPECT_FALSE(app->document.saved);
  ui.queueFile(pathOf("nothing.bin"));
  EXPECT_FALSE(openDocument(*app));
  std::vector<std::string> texts, captions;
  for (const auto& box : ui.boxes) {
    if (box.text == kSaveQuestion) continue;
    texts.push_back(box.text);
    captions.push_back(box.caption);
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    EXPECT_EQ(box.icon, platform::Icon::None);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Failed to save: No such file or directory",
                                             "Failed to open"}));
  EXPECT_EQ(captions, (std::vector<std::string>{"Karvelo", ""}));
}

TEST_F(DocumentTest, OpenRunsHooksBindsTitlesLaysOutAndCloseKeepsGrids) {
  startWorkspace();
  ASSERT_TRUE(openDemo());
  EXPECT_EQ(variable("opened"), 1);
  EXPECT_EQ(window.title, "Karvelo - " + pathOf("a.bin"));
  EXPECT_EQ(window.layouts, 1);
  EXPECT_EQ(app->views[kFuelLo].columns, 16);
  EXPECT_EQ(app->views[kIgnHi].dataPosition, 0x4500);
  float cell = app->views[kIgnLo].grid[3][4];
  EXPECT_NE(cell, 0);
  ASSERT_TRUE(openDemo("b.bin"));
  EXPECT_EQ(window.layouts, 2);  // every successful Open lays the pages out again

  closeDocument(*app);
  EXPECT_EQ(app->views[kIgnLo].grid[3][4], cell);  // the grids keep what they showed
  EXPECT_EQ(app->document.pool.bytes[0x4400], 0);  // the pool is zeroed
  EXPECT_EQ(app->document.path[0], '\0');
}

TEST_F(DocumentTest, SaveAsKeepsTitleAndLaterSavesGoToTheNewPath) {
  startWorkspace();
  ASSERT_TRUE(openDemo("a.bin"));
  ui.queueFile(pathOf("b.bin"));
  EXPECT_TRUE(saveDocumentAs(*app));
  EXPECT_EQ(window.title, "Karvelo - " + pathOf("a.bin"));
  app->document.pool.bytes[0x7000] = 0x5A;
  EXPECT_TRUE(saveDocument(*app));
  EXPECT_EQ(static_cast<unsigned char>(file("b.bin")[0x7000]), 0x5A);
  EXPECT_EQ(file("a.bin"), demoImage());
}

// Save and Save As with nothing open: the box and nothing else, at start and after a Close.
TEST_F(DocumentTest, SaveAndSaveAsWithoutADocumentSayNoRomIsOpen) {
  startWorkspace();
  for (int round = 0; round < 2; ++round) {
    const bool saved = app->document.saved;
    EXPECT_FALSE(saveDocument(*app));
    EXPECT_FALSE(saveDocumentAs(*app));
    EXPECT_EQ(app->document.saved, saved);
    ASSERT_TRUE(openDemo());
    ASSERT_TRUE(saveDocument(*app));
    closeDocument(*app);
  }
  ui.boxes.clear();
  EXPECT_EQ(runMenuCommand(*app, kMenuSave), MenuResult::Done);
  EXPECT_EQ(runMenuCommand(*app, kMenuSaveAs), MenuResult::Done);
  ASSERT_EQ(ui.boxes.size(), 2u);
  for (const auto& box : ui.boxes) {
    EXPECT_EQ(box.text, "No ROM is open");
    EXPECT_EQ(box.caption, "Karvelo");
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
  }
  EXPECT_EQ(variable("saved"), 2) << "only the two real saves ran the hook";
  EXPECT_EQ(ui.dialogs.size(), 2u) << "only the two Opens showed a dialog";
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) files += e.path().extension() == ".bin";
  EXPECT_EQ(files, 1) << "nothing but a.bin";
}

TEST_F(DocumentTest, ImportNeedsAnOpenDocument) {
  startWorkspace("num imports = 0; void ImportP28() { imports++; }\n");
  EXPECT_EQ(runMenuCommand(*app, menuCommandByText("Import P28")), MenuResult::Done);
  EXPECT_EQ(boxCount(kNoRomForImport), 1);
  EXPECT_EQ(ui.boxes.back().caption, "Error");
  EXPECT_EQ(ui.boxes.back().icon, platform::Icon::Error);
  EXPECT_EQ(variable("imports"), 0);
  ASSERT_TRUE(openDemo());
  runMenuCommand(*app, kMenuImportP28);
  EXPECT_EQ(variable("imports"), 1);
  EXPECT_EQ(boxCount(kNoRomForImport), 1);
}

TEST(MenuText, CommandsAreFoundByTheirTextWithoutMarkers) {
  EXPECT_EQ(menuCommandByText("Open"), kMenuOpen);
  EXPECT_EQ(menuCommandByText("Save"), kMenuSave);
  EXPECT_EQ(menuCommandByText("Save As"), kMenuSaveAs);
  EXPECT_EQ(menuCommandByText("Exit"), kMenuExit);
  EXPECT_EQ(menuCommandByText("Import P75/72"), kMenuImportP72);
  EXPECT_EQ(menuCommandByText("Import < 1.6"), kMenuImportOld);
  EXPECT_EQ(menuCommandByText("&Open"), -1);
  EXPECT_EQ(menuCommandByText("Opens"), -1);
}

// Bad files on Open: a message (or the Part's silence) and never a document to save over.
struct OpenCase {
  const char* name;
  int size;          // bytes written; -1: a directory; -2: nothing there; -3: a named pipe
  bool opens;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class OpenFiles : public DocumentFixture, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenFiles, OpenReadsTheFirst32768BytesOrRefuses) {
  const OpenCase& c = GetParam();
  startWorkspace();
  std::string image = demoImage();
  if (c.size == -1) fs::create_directory(pathOf("x.bin"));
  if (c.size == -3) {
    ASSERT_EQ(mkfifo(pathOf("x.bin").c_str(), 0644), 0);
  }
  if (c.size >= 0) {
    std::string content;
    for (int i = 0; i < c.size; ++i) content += static_cast<char>(image[i % 32768] ^ (i / 32768));
    writeFile("x.bin", content);
  }
  EXPECT_EQ(openFile("x.bin"), c.opens);
  EXPECT_EQ(documentOpen(*app), c.opens);
  EXPECT_EQ(boxCount("Failed to open"), c.opens ? 0 : 1);
  if (c.opens) {
    int kept = c.size < 32768 ? c.size : 32768;
    EXPECT_EQ(app->document.bytesRead, static_cast<unsigned>(kept));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(app->document.pool.bytes), kept), image.substr(0, kept));
    // Beyond a short file's end the image keeps its earlier bytes (zero after start).
    if (kept < 32768) {
      EXPECT_EQ(app->document.pool.bytes[kept], 0);
    }
  } else {
    EXPECT_EQ(app->document.path[0], '\0');
    EXPECT_EQ(window.title, "");  // the title is not changed
    EXPECT_TRUE(app->history.suspended);
    // A later Save has nothing to write over.
    EXPECT_FALSE(saveDocument(*app));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, OpenFiles,
                         ::testing::Values(OpenCase{"Empty", 0, false}, OpenCase{"Short", 100, true},
                                           OpenCase{"Exact", 32768, true},
                                           OpenCase{"Long", 40000, true},
                                           OpenCase{"Directory", -1, false},
                                           OpenCase{"Missing", -2, false},
                                           OpenCase{"NamedPipeWithoutWriter", -3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, UnreadableFileDoesNotOpen) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  startWorkspace();
  writeFile("x.bin", demoImage());
  chmod(pathOf("x.bin").c_str(), 0);
  EXPECT_FALSE(openFile("x.bin"));
  EXPECT_EQ(boxCount("Failed to open"), 1);
}

// A disk with 4096 bytes left: writes fill it, then find it full, as the kernel reports.
ssize_t writeToAFullDisk(int fd, const void* bytes, std::size_t length) {
  constexpr off_t kRoom = 4096;
  off_t at = lseek(fd, 0, SEEK_CUR);
  if (at < 0) return -1;
  if (at >= kRoom) {
    errno = ENOSPC;
    return -1;
  }
  std::size_t room = static_cast<std::size_t>(kRoom - at);
  return ::write(fd, bytes, length < room ? length : room);
}
const ImageFileCalls kFullDisk = {mkstemp, writeToAFullDisk};

// Bad targets on Save: "Failed to save: " with the reason, the flag left 0, the old file
// untouched, no debris.
struct SaveCase {
  const char* name;
  void (*breakIt)(const std::string& path);
  const char* reason;  // null: the save writes
  const ImageFileCalls* calls = &kSystemFileCalls;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveTargets : public DocumentFixture, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveTargets, SaveSaysWhyAndNeverLeavesADamagedFile) {
  const SaveCase& c = GetParam();
  startWorkspace();
  ASSERT_TRUE(openDemo("a.bin"));
  std::string before = file("a.bin");
  c.breakIt(pathOf("a.bin"));
  std::string broken = file("a.bin");
  app->document.fileCalls = c.calls;
  app->document.pool.bytes[0x7000] = 0x77;
  const bool writes = c.reason == nullptr;
  EXPECT_EQ(saveDocument(*app), writes);
  EXPECT_EQ(app->document.saved, writes);
  if (writes) {
    EXPECT_EQ(ui.boxes.size(), 0u);
    std::string after = file("a.bin");
    ASSERT_EQ(after.size(), 32768u);
    EXPECT_EQ(static_cast<unsigned char>(after[0x7000]), 0x77);
  } else {
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, std::string("Failed to save: ") + c.reason);
    EXPECT_EQ(ui.boxes[0].caption, "Karvelo");
    EXPECT_EQ(file("a.bin"), broken);
  }
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  int expected = 2;  // autoexec.txt and a.bin
  for (const char* log : {"script.log", "tokens.log", "asm.log", "datalog.csv"})
    expected += fs::exists(dir.path() / log);
  EXPECT_EQ(entries, expected) << "a temporary file was left";
}

void leaveAsItIs(const std::string&) {}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveTargets,
    ::testing::Values(
        SaveCase{"Vanished", [](const std::string& p) { fs::remove(p); }, nullptr},
        SaveCase{"ReadOnlyFile", [](const std::string& p) { chmod(p.c_str(), 0444); },
                 "Permission denied"},
        SaveCase{"DirectoryInItsPlace",
                 [](const std::string& p) {
                   fs::remove(p);
                   fs::create_directory(p);
                 },
                 "Is a directory"},
        SaveCase{"FullFileSystem", leaveAsItIs, "No space left on device", &kFullDisk},
        SaveCase{"Truncated", [](const std::string& p) { fs::resize_file(p, 10); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, SavingA40000ByteFileKeepsItsTail) {
  startWorkspace();
  std::string content = demoImage();
  for (int i = 0; i < 40000 - 32768; ++i) content += static_cast<char>(i * 7);
  writeFile("long.bin", content);
  ASSERT_TRUE(openFile("long.bin"));
  app->document.pool.bytes[0x7100] = 0xA5;
  app->document.pool.bytes[40000] = 0x11;  // scratch bytes are never saved
  ASSERT_TRUE(saveDocument(*app));
  std::string after = file("long.bin");
  ASSERT_EQ(after.size(), 40000u);
  EXPECT_EQ(static_cast<unsigned char>(after[0x7100]), 0xA5);
  EXPECT_EQ(after.substr(32768), content.substr(32768));
  EXPECT_EQ(after.substr(0, 0x4000), content.substr(0, 0x4000));
}

TEST_F(DocumentTest, SaveKeepsTheFileMode) {
  startWorkspace();
  ASSERT_TRUE(openDemo("a.bin"));
  chmod(pathOf("a.bin").c_str(), 0640);
  ASSERT_TRUE(saveDocument(*app));
  struct stat info;
  ASSERT_EQ(stat(pathOf("a.bin").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(DocumentTest, SaveThroughALinkReplacesTheFileItNames) {
  startWorkspace();
  writeFile("real.bin", demoImage());
  fs::create_symlink(pathOf("real.bin"), pathOf("link.bin"));
  ASSERT_TRUE(openFile("link.bin"));
  app->document.pool.bytes[0x7000] = 0x42;
  ASSERT_TRUE(saveDocument(*app));
  EXPECT_TRUE(fs::is_symlink(pathOf("link.bin")));
  EXPECT_EQ(static_cast<unsigned char>(file("real.bin")[0x7000]), 0x42);
}

TEST_F(DocumentTest, SavedMapsReopenToTheSameGrids) {
  startWorkspace();
  ASSERT_TRUE(openDemo("a.bin"));
  app->views[kFuelLo].grid[2][3] = 500;
  app->views[kIgnHi].grid[5][6] = 12.5f;
  ui.queueFile(pathOf("b.bin"));
  ASSERT_TRUE(saveDocumentAs(*app));
  MapGrid fuel, ignition;
  std::memcpy(fuel, app->views[kFuelLo].grid, sizeof fuel);
  std::memcpy(ignition, app->views[kIgnHi].grid, sizeof ignition);
  ASSERT_TRUE(openFile("b.bin"));
  EXPECT_EQ(std::memcmp(fuel, app->views[kFuelLo].grid, sizeof fuel), 0);
  EXPECT_EQ(std::memcmp(ignition, app->views[kIgnHi].grid, sizeof ignition), 0);
  EXPECT_EQ(app->views[kIgnHi].grid[5][6], 12.5f);
}

}  // namespace
