#include "platform/tsql/runtime/batch_cache.h"

#include <algorithm>

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/tsql/syntax/lexer.h"
#include "platform/tsql/syntax/parse.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

constexpr std::size_t kMaxPrograms = 1000;
// A batch with more is a script or a long list, and will hardly come again.
constexpr std::size_t kMaxLiterals = 300;
// The room of a larger frame is given back.
constexpr std::size_t kMaxSpareValues = 64;

// Definitions are stored as they were written.
bool MayDefine(TextView word) {
  return (word.size() == 5 && (IsWord(word, "ALTER") || IsWord(word, "TABLE"))) || IsWord(word, "CREATE");
}

// The value of a marker that only takes a result does not matter.
Value InputOf(const Parameter& parameter) {
  const bool input =
      parameter.direction == Direction::kInput || parameter.direction == Direction::kInputOutput;
  return input ? FromVariant(parameter.value, parameter.type) : Value();
}

// Whether the token before a literal ends alike when the literal starts with `now` in place of `then`.
bool StartsAlike(wchar_t then, wchar_t now) {
  return then == now || (base::IsDigit(then) && base::IsDigit(now));
}

// Most lifted literals are keys: whole numbers that an int holds. The length of such a number at `at`, where
// the lexer would take it for a token of its own, or 0 where only the lexer can tell.
std::size_t KeyLengthAt(TextView text, std::size_t at) {
  constexpr std::size_t kIntDigits = 9;
  std::size_t end = at;
  while (end < text.size() && end - at <= kIntDigits && base::IsDigit(text[end])) ++end;
  if (end == at || end - at > kIntDigits) return 0;
  if (end == text.size()) return end - at;
  // A point, an exponent or a hexadecimal mark would go on with the number.
  const wchar_t next = text[end] | 0x20;
  return next == L'.' || next == L'e' || next == L'x' ? 0 : end - at;
}

// Of an int, as TryReadLiteral reads it.
std::int64_t KeyNumber(const wchar_t* digits, std::size_t length) {
  std::int64_t number = 0;
  for (const wchar_t* const end = digits + length; digits != end; ++digits)
    number = number * 10 + (*digits - L'0');
  return number;
}

bool IsKey(TextView literal, const Type& type) {
  return type == kIntType && KeyLengthAt(literal, 0) == literal.size();
}

}  // namespace

bool BatchCache::Scan(TextView text, std::span<const Parameter> parameters, std::vector<Value>& values,
                      std::vector<int>& marker_slots, bool lift) {
  shape_.clear();
  types_.clear();
  literal_slots_.clear();
  values.clear();
  marker_slots.clear();
  scanned_.clear();
  lifted_.clear();
  shaped_ = nullptr;
  const wchar_t* copied = text.data();
  Lexer lexer(text);
  for (Token token = lexer.Next(); token.kind != TokenKind::kEnd; token = lexer.Next()) {
    const int slot = static_cast<int>(values.size());
    if (token.kind == TokenKind::kMarker) {
      if (marker_slots.size() == parameters.size()) {
        throw Error(DB_E_PARAMNOTOPTIONAL, L"Nie podano wartości wszystkich parametrów polecenia.",
                    token.line);
      }
      const Parameter& parameter = parameters[marker_slots.size()];
      marker_slots.push_back(slot);
      values.push_back(InputOf(parameter));
      types_.push_back(parameter.type);
    } else if (token.kind == TokenKind::kLiteral && lift && literal_slots_.size() < kMaxLiterals) {
      // What it cannot hold may be read together with its sign, where it stands.
      std::optional<Literal> read = TryReadLiteral(token);
      if (!read) return false;
      Literal literal = std::move(*read);
      lifted_.push_back({.at = static_cast<std::size_t>(token.text.data() - text.data()),
                         .length = token.text.size(),
                         .mark = shape_.size() + (token.text.data() - copied),
                         .key = IsKey(token.text, literal.type)});
      literal_slots_.push_back(slot);
      values.push_back(std::move(literal.value));
      types_.push_back(literal.type);
    } else if (lift && (token.kind == TokenKind::kLiteral ||
                        (token.kind == TokenKind::kWord && MayDefine(token.text)))) {
      return false;
    } else {
      continue;
    }
    // No text has a negative character. The line keeps the places of errors true.
    const Type& type = types_.back();
    const wchar_t mark[] = {-static_cast<wchar_t>(token.kind), static_cast<wchar_t>(type.kind), type.length,
                            type.scale, lexer.line()};
    shape_.append(copied, token.text.data() - copied).append(mark, std::size(mark));
    copied = token.text.data() + token.text.size();
  }
  shape_.append(copied, text.data() + text.size() - copied);
  if (lift && marker_slots.empty() && !lifted_.empty()) scanned_.assign(text);
  return true;
}

bool BatchCache::Rescan(TextView text, std::span<const Parameter> parameters, std::vector<Value>& values) {
  if (!parameters.empty() || scanned_.empty()) return false;
  // What is left of the shape after a batch that differs is of no use.
  base::ScopeExit forget([this] {
    scanned_.clear();
    shaped_ = nullptr;
  });
  const TextView before = scanned_;
  // Compared in place: the text around the literals is most of it.
  const auto same = [&](std::size_t at, std::size_t then, std::size_t length) {
    return text.size() - at >= length &&
           std::char_traits<wchar_t>::compare(text.data() + at, before.data() + then, length) == 0;
  };
  // The shape holds the level after the text.
  shape_.pop_back();
  // The types stay as the scan found them, one for each literal, but where a literal is of another type now.
  auto type_of_literal = types_.begin();
  values.clear();
  if (const std::size_t slots = shaped_ ? shaped_->types.size() : lifted_.size(); values.capacity() < slots)
    values.reserve(slots);
  std::size_t end = 0;
  std::size_t end_then = 0;
  // Whether each literal is as long as the one before it, so that all stand where they stood.
  bool same_places = true;
  for (Lifted& literal : lifted_) {
    const std::size_t at = end + (literal.at - end_then);
    if (!same(end, end_then, literal.at - end_then) || at == text.size() ||
        !StartsAlike(before[literal.at], text[at])) {
      return false;
    }
    // A key that follows a key keeps the mark as it is.
    std::size_t length = literal.key ? KeyLengthAt(text, at) : 0;
    if (length) {
      values.emplace_back(KeyNumber(text.data() + at, length));
    } else {
      length = RescanLiteral(text.substr(at), before.substr(literal.at, literal.length), literal, values,
                             *type_of_literal);
      if (!length) return false;
    }
    ++type_of_literal;
    same_places = same_places && length == literal.length;
    end_then = literal.at + literal.length;
    end = at + length;
    literal.at = at;
    literal.length = length;
  }
  if (text.size() - end != before.size() - end_then || !same(end, end_then, before.size() - end_then))
    return false;
  forget.Dismiss();
  if (!same_places) {
    scanned_.assign(text);
    return true;
  }
  for (const Lifted& literal : lifted_)
    std::copy_n(text.begin() + literal.at, literal.length, scanned_.begin() + literal.at);
  return true;
}

std::size_t BatchCache::RescanLiteral(TextView text, TextView then, Lifted& literal,
                                      std::vector<Value>& values, Type& type) {
  const Token token = Lexer(text).Next();
  // A line break would move the lines that the marks keep.
  if (token.kind != TokenKind::kLiteral || token.text.data() != text.data() ||
      std::ranges::count(token.text, L'\n') != std::ranges::count(then, L'\n')) {
    return 0;
  }
  std::optional<Literal> read = TryReadLiteral(token);
  if (!read) return 0;
  values.push_back(std::move(read->value));
  type = read->type;
  const wchar_t marks[] = {static_cast<wchar_t>(type.kind), type.length, type.scale};
  if (!std::ranges::equal(marks, TextView(shape_).substr(literal.mark + 1, std::size(marks)))) {
    std::ranges::copy(marks, shape_.begin() + literal.mark + 1);
    shaped_ = nullptr;
  }
  literal.key = IsKey(token.text, type);
  return token.text.size();
}

const std::pair<const CString, BatchCache::Plain>* BatchCache::FindPlain(TextView text) {
  for (const auto* entry : recent_) {
    if (entry && TextView(entry->first) == text) return entry;
  }
  const auto known = plain_.find(text);
  if (known == plain_.end()) return nullptr;
  std::shift_right(recent_.begin(), recent_.end(), 1);
  return recent_.front() = &*known;
}

std::optional<Frame> BatchCache::LoadPlain(TextView text, std::span<const Parameter> parameters,
                                           std::vector<int>& marker_slots) {
  const auto* known = FindPlain(text);
  if (!known || known->second.marker_types.size() != parameters.size()) return std::nullopt;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (!(parameters[i].type == known->second.marker_types[i])) return std::nullopt;
  }
  Frame frame{.program = known->second.program, .values = std::exchange(spare_values_, {})};
  frame.values.clear();
  frame.values.reserve(frame.program->types.size());
  marker_slots.clear();
  for (const Parameter& parameter : parameters) {
    marker_slots.push_back(static_cast<int>(frame.values.size()));
    frame.values.push_back(InputOf(parameter));
  }
  const auto holds = [&](const auto& pin) { return frame.values[pin.first] == pin.second; };
  if (!std::ranges::all_of(frame.program->pins, holds)) return std::nullopt;
  frame.values.resize(frame.program->types.size());
  return frame;
}

Frame BatchCache::Load(TextView text, std::span<const Parameter> parameters, std::vector<int>& marker_slots,
                       int level) {
  Frame frame{.values = std::exchange(spare_values_, {})};
  frame.values.clear();
  marker_slots.clear();
  // A batch whose literals are lifted is none of those known by their text alone.
  bool lifted = Rescan(text, parameters, frame.values);
  if (!lifted) {
    if (level == 0) {
      // Returned as `frame`, which is then made in the caller's place.
      if (std::optional<Frame> plain = LoadPlain(text, parameters, marker_slots)) {
        frame = std::move(*plain);
        return frame;
      }
    }
    frame.values.reserve(8);
    lifted = Scan(text, parameters, frame.values, marker_slots, true);
  }
  if (!lifted) Scan(text, parameters, frame.values, marker_slots, false);
  shape_ += static_cast<wchar_t>(level);

  const auto holds = [&](const auto& pin) { return frame.values[pin.first] == pin.second; };
  ProgramPtr known;
  if (shaped_ && shaped_level_ == level) {
    known = std::move(shaped_);
  } else if (const auto cached = lifted ? programs_.find(shape_) : programs_.end();
             cached != programs_.end()) {
    known = cached->second;
  }
  if (known && std::ranges::all_of(known->pins, holds)) {
    frame.program = std::move(known);
  } else {
    frame.program = std::make_shared<Program>(ParseBatch(text, lifted ? Literals::kLift : Literals::kKeep),
                                              std::to_wstring(level));
    Program& program = *frame.program;
    std::ranges::copy(types_, program.types.begin());
    program.literal_slots = literal_slots_;
    for (const int slot : program.batch.pinned_slots) program.pins.emplace_back(slot, frame.values[slot]);
    if (programs_.size() == kMaxPrograms) programs_.clear();
    if (lifted) programs_[shape_] = frame.program;
  }
  if (lifted) {
    shaped_ = frame.program;
    shaped_level_ = level;
  }
  if (level == 0 && lifted && literal_slots_.empty() && marker_slots.size() == parameters.size()) {
    if (plain_.size() == kMaxPrograms) {
      plain_.clear();
      recent_.fill(nullptr);
    }
    plain_.insert_or_assign(CString(text), Plain{frame.program, types_});
  }
  if (const std::size_t slots = frame.program->types.size(); frame.values.size() != slots)
    frame.values.resize(slots);
  return frame;
}

void BatchCache::Recycle(std::vector<Value>&& values) {
  if (values.capacity() > kMaxSpareValues) return;
  values.clear();
  spare_values_.swap(values);
}

}  // namespace tsql
