// The control flow of a standard program: O-word subroutines (sub, endsub,
// call, return), branches (if, elseif, else, endif), loops (while, endwhile,
// do ... while, repeat, endrepeat, break, continue), and the subprograms of
// Fanuc-style programs (a line "O1000" starts one, M98 P1000 L2 runs it
// twice, M99 returns; M99 in the main program ends it).
#include <cmath>

#include "gcode/interpreter.h"

namespace {

std::string LabelName(const OWord& word) {
  return "o" + word.label;
}

}  // namespace

void Interpreter::EnterFrame(Frame frame) {
  // The main program has a frame too, so with a limit of 100 the 100th nested call still passes
  // and the 101st is refused.
  if (static_cast<int>(frames_.size()) > limits_.callDepth) {
    Fail("calls nested more than " + std::to_string(limits_.callDepth) +
         " deep: an endless recursion? Nothing is run");
  }
  frames_.push_back(std::move(frame));
}

// Steers the run by setting next_ alone; a case that leaves it as it is runs on to the following
// line. Jumps are looked up in index_ by label and keyword, and a missing partner is a fault.
void Interpreter::Flow(const OWord& word) {
  const std::string& label = word.label;
  const auto need = [&](const LabelEntry* entry, const char* what) {
    if (entry == nullptr) Fail(LabelName(word) + ": no " + what + " of this O-word follows");
    return entry;
  };
  const auto condition = [&]() {
    if (word.values.empty()) Fail(LabelName(word) + ": a condition in [ ] is missing");
    return word.values[0] != 0;
  };
  switch (word.keyword) {
    case OKeyword::kLabel:
      return;  // a program number, or the start of a subprogram read straight through
    case OKeyword::kSub:
      // A sub met in the normal run is stepped over; its body is entered only by a call.
      next_ = need(index_.After(label, line_, {OKeyword::kEndSub}), "endsub")->line + 1;
      return;
    case OKeyword::kCall: {
      const LabelEntry* sub = index_.After(label, -1, {OKeyword::kSub});
      if (sub == nullptr) Fail(LabelName(word) + " call: no such subroutine in the program");
      // next_ is saved as the return line before it is overwritten below. The depth is checked
      // here, before the parameters get a new frame.
      EnterFrame({next_, 0, 0, true, {}});
      parameters_.Call(word.values);
      settings_.valueReturned = false;
      next_ = sub->line + 1;
      return;
    }
    case OKeyword::kEndSub:
    case OKeyword::kReturn:
      // The bottom frame is the main program's, and an M98 frame has no parameters of its own;
      // neither can be left by a return.
      if (frames_.size() < 2 || !frames_.back().parameters) {
        Fail(LabelName(word) + ": return without a call");
      }
      settings_.valueReturned = !word.values.empty();
      // A return without a value keeps the old value and only clears valueReturned.
      if (settings_.valueReturned) settings_.value = word.values[0];
      parameters_.Return();
      next_ = frames_.back().returnLine;
      frames_.pop_back();
      return;
    case OKeyword::kIf:
      if (!condition()) Branch(word, line_);
      return;
    case OKeyword::kElseIf:
    case OKeyword::kElse:
      // Reached by running through the branch before it.
      next_ = need(index_.After(label, line_, {OKeyword::kEndIf}), "endif")->line + 1;
      return;
    case OKeyword::kEndIf:
    case OKeyword::kDo:
      return;
    case OKeyword::kWhile: {
      const LabelEntry* entry = index_.At(label, line_);
      // The same keyword opens a loop or closes a do, which the index has marked. As the close, a
      // true condition jumps back behind the do and a false one runs on.
      if (entry != nullptr && entry->closesDo) {
        if (condition()) {
          next_ = need(index_.Before(label, line_, {OKeyword::kDo}), "do")->line + 1;
        }
      } else if (!condition()) {
        next_ = need(index_.After(label, line_, {OKeyword::kEndWhile}), "endwhile")->line + 1;
      }
      return;
    }
    case OKeyword::kEndWhile: {
      const LabelEntry* loop = index_.Before(label, line_, {OKeyword::kWhile});
      if (loop == nullptr || loop->closesDo) Fail(LabelName(word) + " endwhile without its while");
      // Goes to the while line itself, not past it, so that its condition is tested again.
      next_ = loop->line;
      return;
    }
    case OKeyword::kRepeat: {
      if (word.values.empty()) Fail(LabelName(word) + ": a count in [ ] is missing");
      // A count of 2.7 runs twice and 0.5 skips the loop. A huge count is cut to 1e15, which fits
      // int64_t.
      const double count = std::floor(word.values[0]);
      if (count < 1) {
        next_ = need(index_.After(label, line_, {OKeyword::kEndRepeat}), "endrepeat")->line + 1;
      } else {
        frames_.back().repeats.emplace_back(line_, static_cast<int64_t>(std::min(count, 1e15)));
      }
      return;
    }
    case OKeyword::kEndRepeat: {
      const LabelEntry* loop = index_.Before(label, line_, {OKeyword::kRepeat});
      auto& repeats = frames_.back().repeats;
      // Loops must close innermost first: the last open repeat has to be the one on the line
      // found.
      if (loop == nullptr || repeats.empty() || repeats.back().first != loop->line) {
        Fail(LabelName(word) + " endrepeat without its repeat");
      }
      // The count includes the run just done: 3 falls to 2 and 1, each jumping back, then to 0,
      // which closes the loop. The jump lands behind the repeat line, which would otherwise open
      // it again.
      if (--repeats.back().second > 0) {
        next_ = loop->line + 1;
      } else {
        repeats.pop_back();
      }
      return;
    }
    case OKeyword::kBreak:
    case OKeyword::kContinue: {
      const LabelEntry* end = nullptr;
      for (const LabelEntry* candidate = index_.After(
               label, line_, {OKeyword::kEndWhile, OKeyword::kWhile, OKeyword::kEndRepeat});
           candidate != nullptr; candidate = index_.After(label, candidate->line,
                                                          {OKeyword::kEndWhile, OKeyword::kWhile,
                                                           OKeyword::kEndRepeat})) {
        // A while that closes no do is the head of another loop, so the search passes over it.
        if (candidate->keyword != OKeyword::kWhile || candidate->closesDo) {
          end = candidate;
          break;
        }
      }
      if (end == nullptr) Fail(LabelName(word) + ": no loop of this O-word to leave");
      if (word.keyword == OKeyword::kContinue) {
        // The closing line itself runs next, and there the condition is tested or the count taken
        // down.
        next_ = end->line;
        return;
      }
      // Break jumps past the endrepeat that would have removed this count; left behind, it would
      // hide an outer repeat's count.
      if (end->keyword == OKeyword::kEndRepeat && !frames_.back().repeats.empty()) {
        frames_.back().repeats.pop_back();
      }
      next_ = end->line + 1;
      return;
    }
  }
}

// The branch after a false "if" or "elseif" at line from: the next elseif
// whose condition holds, else the else, else past the endif.
void Interpreter::Branch(const OWord& word, int from) {
  while (true) {
    const LabelEntry* entry =
        index_.After(word.label, from, {OKeyword::kElseIf, OKeyword::kElse, OKeyword::kEndIf});
    if (entry == nullptr) Fail(LabelName(word) + ": no endif of this O-word follows");
    // Set before the condition is known, as each outcome that ends the search goes on behind the
    // entry found.
    next_ = entry->line + 1;
    if (entry->keyword != OKeyword::kElseIf) return;
    // Moved so that a fault in the condition names the elseif's line. The condition is worked out
    // only now, with the parameters of this moment, and not at all if an earlier branch was taken.
    line_ = entry->line;
    LexedLine lexed;
    if (auto fault = LexLine(source_[line_], line_ + 1, parameters_, lexed)) {
      Fail(fault->message);
    }
    if (!lexed.oWord || lexed.oWord->values.empty()) {
      Fail(LabelName(word) + " elseif: a condition in [ ] is missing");
    }
    if (lexed.oWord->values[0] != 0) return;
    from = entry->line;
  }
}

void Interpreter::CallSubprogram(const CheckedBlock& block) {
  const auto& p = block.Value('P');
  if (!p) Fail("M98 without P (the subprogram's number)");
  // P is a number but labels are text, so P1000.0 is rounded and looked up as "1000".
  const std::string label = std::to_string(static_cast<long long>(std::llround(p->value)));
  const LabelEntry* start = index_.After(label, -1, {OKeyword::kLabel});
  if (start == nullptr) Fail("M98 P" + label + ": no subprogram O" + label + " in the program");
  const auto& l = block.Value('L');
  const int runs = l ? static_cast<int>(std::llround(l->value)) : 1;
  // L0 goes on without entering a frame.
  if (runs < 1) return;
  // The first run is not counted as a repeat: L2 leaves 1. The subprogram shares its caller's
  // parameters, hence false.
  EnterFrame({next_, start->line + 1, runs - 1, false, {}});
  next_ = start->line + 1;
}

void Interpreter::ReturnFromSubprogram() {
  if (frames_.size() < 2) {
    // M99 in the main program ends it.
    ended_ = true;
    sink_.End(ProgramEnd::kEndOfText, line_);
    return;
  }
  Frame& frame = frames_.back();
  // Repeats reuse the frame, so they add no depth. With L2 the first M99 goes back to the start
  // and the second returns.
  if (frame.repeatsLeft > 0) {
    --frame.repeatsLeft;
    next_ = frame.startLine;
    return;
  }
  // M99 can also leave an O-call, whose parameters must then be given back.
  if (frame.parameters) parameters_.Return();
  // Read before pop_back, which ends the life of the frame referred to.
  next_ = frame.returnLine;
  frames_.pop_back();
}
