#include "module/host/scripts/object_kinds.h"

namespace {

struct KindOfTypes {
  LONG kind;
  LONG first_type;
  LONG last_type = first_type;
};

// The types of the whole product family; 25 is the account.
constexpr KindOfTypes kKinds[] = {
    {1, -141, -140}, {1, -135},  {1, -94, -93}, {1, -47, -26}, {1, -16},      {1, -9, -1}, {2, -59},
    {2, -55, -48},   {3, -14},   {4, -12},      {5, -58},      {6, -57, -56}, {7, -17},    {8, -71},
    {9, -70},        {10, -69},  {12, -84},     {13, -76},     {14, -85},     {15, -75},   {16, -87},
    {17, -82},       {18, -90},  {19, -23},     {21, -19},     {22, -20},     {23, -142},  {24, -143},
    {25, -138},      {26, -139}, {29, -193},    {30, -195},
};

}  // namespace

LONG SylvekObiektFromQXO(LONG qx_type) {
  for (const KindOfTypes& row : kKinds) {
    if (qx_type >= row.first_type && qx_type <= row.last_type) return row.kind;
  }
  return 0;
}
