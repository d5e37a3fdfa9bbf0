#pragma once

#include <deque>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/com/variant.h"
#include "platform/vbscript/errors.h"

// The syntax tree. Its nodes belong to their Program and only point at each other, so that a tree of any
// depth is destroyed without recursion.
namespace vbscript {

enum class Operator {
  kImp,
  kEqv,
  kXor,
  kOr,
  kAnd,
  kNot,
  kEqual,
  kNotEqual,
  kLess,
  kLessOrEqual,
  kGreater,
  kGreaterOrEqual,
  kIs,
  kConcatenate,
  kAdd,
  kSubtract,
  kModulo,
  kDivideWhole,
  kMultiply,
  kDivide,
  kPower,
  kNegate,
};

struct Name {
  CString text;
  // In upper case.
  CString key;
  // Every distinct name of a procedure has a slot in its frame, used if the name turns out to be local.
  std::size_t slot = 0;
};

struct Expression;
using Expressions = std::vector<const Expression*>;

struct Expression {
  enum class Kind {
    kLiteral,  // literal
    kName,     // name
    kMember,   // left.name, or .name of the With object when there is no left
    kIndex,    // left(args): a call or an element
    kGroup,    // (left), which is never passed by reference
    kUnary,    // op left
    kBinary,   // left op right
    kNew,      // New name
    kMe,       // Me
  };

  Kind kind = Kind::kLiteral;
  Operator op = Operator::kAdd;
  Variant literal;
  Name name;
  const Expression* left = nullptr;
  const Expression* right = nullptr;
  Expressions args;
};

struct Statement;
using Block = std::vector<const Statement*>;

struct Assignment {
  const Expression* target;
  const Expression* value;
  bool is_set;
};

struct CallStatement {
  const Expression* callee;
  Expressions args;
};

struct ReDim {
  struct Array {
    Name name;
    Expressions bounds;
  };
  bool preserve;
  std::vector<Array> arrays;
};

struct Erase {
  Name name;
};

// An arm of If or Select Case. Else has no tests.
struct Branch {
  Position position;
  Expressions tests;
  Block body;
};

struct If {
  std::vector<Branch> branches;
};

struct Select {
  const Expression* subject;
  std::vector<Branch> branches;
};

struct For {
  Name counter;
  const Expression* first;
  const Expression* last;
  // Null for 1.
  const Expression* step;
  Block body;
};

struct ForEach {
  Name item;
  const Expression* collection;
  Block body;
};

struct Loop {
  // Null for an endless loop.
  const Expression* condition = nullptr;
  Position condition_position;
  bool until = false;
  bool tests_first = true;
  // Exit Do passes through While ... Wend.
  bool is_do = true;
  Block body;
};

struct With {
  const Expression* object;
  Block body;
};

// How a statement ends.
enum class Flow { kNext, kExitDo, kExitFor, kExitProcedure };

struct Exit {
  Flow flow;
};

struct OnError {
  bool resume_next;
};

// Stop, which does nothing without a debugger.
struct Breakpoint {};

struct Statement {
  using Action = std::variant<Assignment, CallStatement, ReDim, Erase, If, Select, For, ForEach, Loop, With,
                              Exit, OnError, Breakpoint>;
  Position position;
  Action action;
};

// A Dim or a Const. It holds from the start of its procedure, wherever it is written.
struct Declaration {
  Name name;
  Position position;
  std::optional<Variant> constant;
  // Present for an array; empty when ReDim is to size it.
  std::optional<std::vector<LONG>> extents;
};

struct Parameter {
  Name name;
  bool by_value;
};

struct Procedure {
  enum class Kind { kSub, kFunction, kPropertyGet, kPropertyLet, kPropertySet };

  // A function's result is kept in the slot of this name.
  Name name;
  Kind kind = Kind::kSub;
  // A Function or a Property Get.
  bool is_function = false;
  bool is_public = true;
  bool option_explicit = false;
  std::vector<Parameter> parameters;
  std::vector<Declaration> declarations;
  std::size_t slot_count = 0;
  Block body;
};

// A field, procedure or property of a class. A property has up to three procedures under one name.
struct ClassMember {
  Name name;
  bool is_public = true;
  // Into the fields of an instance, for a field.
  std::optional<std::size_t> field;
  // A Sub or a Function.
  const Procedure* method = nullptr;
  const Procedure* get = nullptr;
  const Procedure* let = nullptr;
  const Procedure* set = nullptr;
};

struct ClassDefinition {
  Name name;
  std::vector<Declaration> fields;
  // A member's DISPID follows from its position here.
  std::vector<ClassMember> members;
  // By name in upper case.
  std::unordered_map<CString, std::size_t> member_positions;
  std::optional<std::size_t> default_member;
  // Class_Initialize and Class_Terminate, if the class has them.
  const Procedure* initialize = nullptr;
  const Procedure* terminate = nullptr;
  std::deque<Procedure> procedures;

  const ClassMember* Find(const CString& key) const {
    const auto found = member_positions.find(key);
    return found == member_positions.end() ? nullptr : &members[found->second];
  }
};

struct Program {
  // The top-level code; its declarations are the globals.
  Procedure main;
  std::deque<Procedure> procedures;
  std::deque<ClassDefinition> classes;
  std::deque<Statement> statements;
  std::deque<Expression> expressions;
};

}  // namespace vbscript
