/* The skin engine's exported functions: a shared library that the program
   writes beside itself and binds by name. It parses skins in the .SHE format
   (skin_format.h) and dresses the window through the program's exported
   interface (skin_host_interface.h). */
#ifndef MEWLO_SKIN_ENGINE_H
#define MEWLO_SKIN_ENGINE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Results; the program ignores them, tests read them. */
enum {
  SKINH_OK = 0,           /* attached, or nothing to attach (size 0) */
  SKINH_BAD_ARGUMENT = 1, /* null data with a size, or a negative or oversized size */
  SKINH_NOT_A_SKIN = 2,   /* does not begin with ".SHE" */
  SKINH_BAD_VERSION = 3,  /* a format version this engine does not read */
  SKINH_DAMAGED = 4,      /* wrong length, checksum or sections */
  SKINH_NO_HOST = 5       /* the skin is good, but the program exports no skin interface */
};

/* Attaches a skin. `data`/`size`: the skin file in memory, copied before the call
   returns. size 0 attaches nothing and keeps the window's look. `text` and the
   three integers are reserved (the program passes "" and zeros) and ignored.
   A refused skin leaves the look unchanged. */
int SkinH_AttachRes(const unsigned char* data, int32_t size, const char* text, int32_t first,
                    int32_t second, int32_t third);

/* 1: glass over the lower panel, as strong as the attached skin asks (or a
   default without a skin); 0: no glass. */
int SkinH_SetAero(int32_t on);

typedef int (*SkinHAttachResFunction)(const unsigned char*, int32_t, const char*, int32_t, int32_t,
                                      int32_t);
typedef int (*SkinHSetAeroFunction)(int32_t);

#ifdef __cplusplus
}
#endif

#endif
