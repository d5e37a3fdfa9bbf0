#pragma once

#include "platform/tessaran/interfaces/data_factory.h"

// A row of the classification is a group, a subgroup or a synthetic account by the length of its number.
inline constexpr std::size_t kGroupLength = 1;
inline constexpr std::size_t kSubgroupLength = 2;

// What a new row of a group or a subgroup is called. Only groups 0 to 8 have a standard name.
TextView DefaultPrefixName(TextView prefix);

// Changes to one year's classification, gathered and then sent together. Failures are raised.
class ClassificationBatch {
 public:
  ClassificationBatch(IFlgDataFactory* factory, LONG year_id) : factory_(factory), year_id_(year_id) {}

  // The first two also add the rows of the number's group and subgroup where they are missing, and the last
  // two take away those that are left with nothing below them.
  void Add(TextView number, TextView name);
  void Renumber(TextView old_number, TextView number);
  void Remove(TextView number);

  // Holds the year's lock meanwhile. When someone else has it, kErrAlreadyReported says who; a lock that
  // is refused though nobody holds it by then is kErrClassificationLocked.
  void Send();

 private:
  bool IsMissing(TextView prefix) const;
  void Insert(TextView number, TextView name);
  void InsertIfMissing(TextView prefix);
  void DeleteIfLast(TextView prefix);

  IFlgDataFactoryPtr factory_;
  LONG year_id_;
  CString sql_;
};
