#pragma once
// Reading the worker's answer on the store's thread without holding it as
// one JSON value: each placed box is decoded as soon as its object has been
// read, and only a small stand-in stays in the value. A long cargo name is
// then held once in the decoded plan (boxes of a type share it), not once
// per box in a tree beside the text.

#include <string_view>

#include "engine/worker.h"

namespace boxvane::store {

// The plan and alternatives engine::readAnswer gives for `answerText`, with
// the same DecodeError texts.
engine::PlanAnswer readAnswerLean(std::string_view answerText);

}  // namespace boxvane::store
