// Menu commands and script-control input for karvelo-batch.
#include "shell/batch/batch_document_actions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "bindings/script_items.h"
#include "shell/menu_commands.h"
#include "shell/script_item_input.h"

namespace {

struct ScrollName {
  const char* name;
  int action;
};

constexpr ScrollName kScrollNames[] = {
    {"line-left", kScrollLineLeft},     {"line-right", kScrollLineRight},
    {"page-left", kScrollPageLeft},     {"page-right", kScrollPageRight},
    {"thumb", kScrollThumbPosition},    {"left-end", kScrollLeftEnd},
    {"right-end", kScrollRightEnd},     {"end", kScrollEnd},
};

// Gives nullptr for an unknown name; acceptsControl uses that to refuse the text.
const ScrollName* scrollNamed(const char* name) {
  for (const ScrollName& s : kScrollNames)
    if (std::strcmp(s.name, name) == 0) return &s;
  return nullptr;
}

// A whole decimal integer that an int holds, so no number wraps round to another control.
bool isInteger(const char* text) {
  // strtoll turns an empty text into 0 and leaves end on the terminator, which the test below
  // would accept, so it is refused first.
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(text, &end, 10);
  // errno catches what a long long cannot hold, the limits what an int cannot. 4294967297, for
  // example, passes strtoll but would become 1 as a 32-bit int.
  return *end == '\0' && errno == 0 && value >= INT_MIN && value <= INT_MAX;
}

bool is(const char* text, const char* word) { return text && std::strcmp(text, word) == 0; }

}  // namespace

// The About command has a text of its own but is refused here, as is a text that menuCommandByText
// does not know.
bool acceptsMenu(const char* const* args) {
  int command = menuCommandByText(args[0]);
  return command >= 0 && command != kMenuAbout;
}

int menuAction(BatchContext& context, const char* const* args) {
  if (runMenuCommand(context.app, menuCommandByText(args[0])) == MenuResult::DestroyWindow)
    context.ended = true;  // "E&xit": the window goes, the program ends
  return 0;
}

// Sets how many texts acceptsControl and controlAction may read. "5 scroll thumb 40" takes 4, "5
// scroll line-left" takes 3 and "5 click" takes 2.
int controlArgumentCount(const char* const* args, int available) {
  // With fewer than two texts there is no args[1] to look at.
  if (available < 2) return 2;
  if (is(args[1], "click")) return 2;
  if (is(args[1], "scroll") && available >= 3 && is(args[2], "thumb")) return 4;
  return 3;
}

bool acceptsControl(const char* const* args) {
  if (!isInteger(args[0])) return false;
  const char* verb = args[1];
  if (is(verb, "click") || is(verb, "text")) return true;
  if (is(verb, "select")) return isInteger(args[2]);
  if (is(verb, "scroll")) {
    const ScrollName* s = scrollNamed(args[2]);
    // args[3] is read only for "thumb", the one scroll action for which controlArgumentCount takes
    // a fourth text.
    return s && (s->action != kScrollThumbPosition || isInteger(args[3]));
  }
  return false;
}

// The last branch looks up args[2] without testing the verb, so it relies on acceptsControl having
// let through only the four known verbs. A new verb needs a branch before it, and its place in the
// check and the count.
int controlAction(BatchContext& context, const char* const* args) {
  App& app = context.app;
  // atoi reports no errors; isInteger has already limited the text to what an int holds.
  int item = std::atoi(args[0]);
  const char* verb = args[1];
  bool done = false;
  if (is(verb, "click")) {
    done = clickItem(app, context.controls, item);
  } else if (is(verb, "text")) {
    done = typeItemText(app, context.controls, item, args[2]);
  } else if (is(verb, "select")) {
    done = selectItemEntry(app, context.controls, item, std::atoi(args[2]));
  } else if (const ScrollName* s = scrollNamed(args[2])) {
    int position = s->action == kScrollThumbPosition ? std::atoi(args[3]) : 0;
    done = scrollItem(app, item, s->action, position);
  }
  if (!done) {
    std::fprintf(stderr, "karvelo-batch: control %d cannot take \"%s\"\n", item, verb);
    return 1;
  }
  // The value is read after the input was handled, so it is what the control holds then.
  std::fprintf(context.out, "control %d = %.9g\n", item, itemValue(app.bindings, item));
  std::fflush(context.out);
  return 0;
}
