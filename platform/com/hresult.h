#pragma once

#include <cstdint>

// A result code. It is a type of its own, so that it is neither mistaken for a number nor dropped by
// accident; com::Ignore says that dropping it is meant.
enum [[nodiscard]] HRESULT : std::int32_t{};

namespace com {

constexpr HRESULT Code(std::uint32_t value) { return static_cast<HRESULT>(static_cast<std::int32_t>(value)); }
constexpr void Ignore(HRESULT) {}

}  // namespace com

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

inline constexpr HRESULT S_OK = com::Code(0);
inline constexpr HRESULT S_FALSE = com::Code(1);

inline constexpr HRESULT E_NOTIMPL = com::Code(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = com::Code(0x80004002);
inline constexpr HRESULT E_POINTER = com::Code(0x80004003);
inline constexpr HRESULT E_ABORT = com::Code(0x80004004);
inline constexpr HRESULT E_FAIL = com::Code(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = com::Code(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = com::Code(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = com::Code(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = com::Code(0x80070057);

inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = com::Code(0x80020003);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = com::Code(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = com::Code(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = com::Code(0x80020006);
inline constexpr HRESULT DISP_E_BADVARTYPE = com::Code(0x80020008);
inline constexpr HRESULT DISP_E_OVERFLOW = com::Code(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = com::Code(0x8002000B);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = com::Code(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = com::Code(0x8002000F);
inline constexpr HRESULT DISP_E_DIVBYZERO = com::Code(0x80020012);

inline constexpr HRESULT STG_E_DISKISWRITEPROTECTED = com::Code(0x80030013);
inline constexpr HRESULT STG_E_READFAULT = com::Code(0x8003001E);
inline constexpr HRESULT STG_E_MEDIUMFULL = com::Code(0x80030070);
inline constexpr HRESULT STG_E_DOCFILECORRUPT = com::Code(0x80030109);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = com::Code(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = com::Code(0x80040111);
inline constexpr HRESULT REGDB_E_READREGDB = com::Code(0x80040150);
inline constexpr HRESULT REGDB_E_WRITEREGDB = com::Code(0x80040151);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = com::Code(0x80040154);
inline constexpr HRESULT CO_E_CLASSSTRING = com::Code(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = com::Code(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = com::Code(0x800401F9);
inline constexpr HRESULT CO_E_OBJNOTCONNECTED = com::Code(0x800401FD);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = com::Code(0x80040200);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = com::Code(0x80040202);
