#pragma once
// The record types of a submission, in the order the work tables, the files and every report list them
// (each one is also the work table ECONTAS_<tipo>).
#include <array>

inline constexpr std::array<const char *, 7> TiposDeRegistro = {"010", "020", "030", "040", "041", "042", "043"};
