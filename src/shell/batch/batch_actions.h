// The karvelo-batch actions: one table, run in command-line order. Adding an action is one
// row in kBatchActions plus its handler.
#pragma once

#include "shell/batch/batch_context.h"

// Runs the action with its arguments (argumentCount texts); returns 0, or the exit status.
using BatchHandler = int (*)(BatchContext& context, const char* const* args);
// Checks the arguments before anything starts; nullptr accepts any texts.
using BatchArgumentCheck = bool (*)(const char* const* args);
// For an action whose argument count depends on its first arguments (e.g. "--tool NAME ..."):
// how many of the `available` texts it takes.
using BatchArgumentCounter = int (*)(const char* const* args, int available);

struct BatchAction {
  const char* name;        // e.g. "--call"
  int argumentCount;
  BatchHandler handler;
  BatchArgumentCheck accepts;
  const char* usage;       // e.g. "--call NAME   call a hook, print NAME = result"
  BatchArgumentCounter countArguments = nullptr;  // null: always argumentCount
};

// The texts the action takes from `args` (`available` of them remain on the command line).
inline int argumentsTaken(const BatchAction& action, const char* const* args, int available) {
  return action.countArguments ? action.countArguments(args, available) : action.argumentCount;
}

extern const BatchAction kBatchActions[];
extern const int kBatchActionCount;

// The row of `name`, or nullptr.
const BatchAction* findBatchAction(const char* name);
