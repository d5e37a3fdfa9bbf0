#include "platform/tsql/runtime/batch_cache.h"

#include "platform/tsql/syntax/lexer.h"
#include "platform/tsql/syntax/parse.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

constexpr std::size_t kMaxPrograms = 1000;
// A batch with more is a script or a long list, and will hardly come again.
constexpr std::size_t kMaxLiterals = 300;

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

}  // namespace

bool BatchCache::Scan(TextView text, std::span<const Parameter> parameters, std::vector<Value>& values,
                      std::vector<int>& marker_slots, bool lift) {
  shape_.clear();
  types_.clear();
  literal_slots_.clear();
  values.clear();
  marker_slots.clear();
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
  return true;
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
  Frame frame{.program = known->second.program};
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
  if (level == 0) {
    if (std::optional<Frame> plain = LoadPlain(text, parameters, marker_slots)) return std::move(*plain);
  }
  Frame frame;
  frame.values.reserve(8);
  const bool lifted = Scan(text, parameters, frame.values, marker_slots, true);
  if (!lifted) Scan(text, parameters, frame.values, marker_slots, false);
  shape_ += static_cast<wchar_t>(level);

  const auto holds = [&](const auto& pin) { return frame.values[pin.first] == pin.second; };
  const auto cached = lifted ? programs_.find(shape_) : programs_.end();
  if (cached != programs_.end() && std::ranges::all_of(cached->second->pins, holds)) {
    frame.program = cached->second;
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
  if (level == 0 && lifted && literal_slots_.empty() && marker_slots.size() == parameters.size()) {
    if (plain_.size() == kMaxPrograms) {
      plain_.clear();
      recent_.fill(nullptr);
    }
    plain_.insert_or_assign(CString(text), Plain{frame.program, types_});
  }
  frame.values.resize(frame.program->types.size());
  return frame;
}

}  // namespace tsql
