// How both libraries export their interfaces. On 32-bit Windows the exports
// use the platform's API calling convention with undecorated names (each
// library's module definition file gives the names and ordinals); elsewhere
// they are plain C functions and the only symbols a library exports.
#pragma once

#if defined(_WIN32) && !defined(_WIN64)
#define VORPEL_CALL __stdcall
#else
#define VORPEL_CALL
#endif

#if defined(_WIN32)
#define VORPEL_EXPORT extern "C"
#else
#define VORPEL_EXPORT extern "C" __attribute__((visibility("default")))
#endif
