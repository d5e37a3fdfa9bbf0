#include "platform/com/member_table.h"

namespace com {
namespace {

constexpr unsigned kPut = DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF;

Variant CallPadded(const Member& member, IDispatch& object, std::span<Variant> args) {
  if (args.size() == member.parameter_count) return member.call(object, args);
  Require(args.size() < member.parameter_count, DISP_E_BADPARAMCOUNT);
  // The value of a put stays last.
  const bool is_put = member.flags & kPut;
  Require(!is_put || !args.empty(), DISP_E_BADPARAMCOUNT);
  std::vector<Variant> padded(args.begin(), args.end());
  padded.insert(padded.end() - is_put, member.parameter_count - args.size(), Variant::Missing());
  return member.call(object, padded);
}

// A method must not be run only to learn that it was given too many arguments.
bool IsPlainProperty(const Member& member) {
  return member.flags == DISPATCH_PROPERTYGET && member.parameter_count == 0;
}

Variant InvokeDefaultOf(const Variant& value, unsigned flags, std::span<Variant> args) {
  const auto object = value.Query<IDispatch>();
  Require(object, DISP_E_BADPARAMCOUNT);
  Variant result;
  Check(object->Invoke(DISPID_VALUE, flags, args, &result));
  return result;
}

}  // namespace

MemberTable::MemberTable(std::initializer_list<Member> members) {
  for (const Member& member : members) Add(member);
}

MemberTable::MemberTable(const MemberTable& inherited, std::initializer_list<Member> members)
    : MemberTable(inherited) {
  for (const Member& member : members) Add(member);
}

void MemberTable::Add(const Member& member) {
  const DISPID id = ids_.try_emplace(member.name, static_cast<DISPID>(ids_.size()) + 1).first->second;
  Accessors& named = members_[id];
  (member.flags & kPut ? named.put : named.get) = member;
  if (member.fixed_id) fixed_ids_[*member.fixed_id] = id;
}

HRESULT MemberTable::Find(TextView name, DISPID* id) const {
  const auto found = ids_.find(name);
  if (found != ids_.end()) return Store(id, found->second);
  return Fail(DISP_E_UNKNOWNNAME, L"Obiekt nie ma właściwości ani metody „" + CString(name) + L"”.");
}

HRESULT MemberTable::Invoke(IDispatch& object, DISPID id, unsigned flags, std::span<Variant> args,
                            Variant* result) const {
  return Guarded([&] {
    const auto fixed = fixed_ids_.find(id);
    const auto found = members_.find(fixed == fixed_ids_.end() ? id : fixed->second);
    Require(found != members_.end(), DISP_E_MEMBERNOTFOUND);
    const auto& [get, put] = found->second;
    const bool is_put = flags & kPut;
    const std::optional<Member>& member = is_put ? put : get;
    const bool has_indexes = args.size() > (is_put ? 1 : 0);

    Variant value;
    if (has_indexes && get && IsPlainProperty(*get) && !(is_put && put && put->parameter_count > 1)) {
      // A default member that answers its own object would pass the arguments on for ever.
      const Variant target = get->call(object, {});
      Require(id != DISPID_VALUE || !SameObject(target.object(), &object), DISP_E_BADPARAMCOUNT);
      value = InvokeDefaultOf(target, flags, args);
    } else if (member) {
      value = CallPadded(*member, object, args);
    } else {
      Require(has_indexes && get && get->flags == DISPATCH_PROPERTYGET, DISP_E_MEMBERNOTFOUND);
      value = InvokeDefaultOf(CallPadded(*get, object, args.first(args.size() - 1)), flags, args.last(1));
    }
    if (result) *result = std::move(value);
  });
}

std::vector<CString> MemberTable::Names() const {
  std::vector<CString> names;
  for (const auto& [name, id] : ids_) names.push_back(name);
  return names;
}

}  // namespace com
