/* The small C interface a program exports so the skin engine can dress its
   window. The engine looks the two functions up in the running process by name
   (dlsym(RTLD_DEFAULT, ...), or GetProcAddress on the program file); a program
   that does not export them keeps its own look. Plain C so that any engine build can use it. */
#ifndef MEWLO_SKIN_HOST_INTERFACE_H
#define MEWLO_SKIN_HOST_INTERFACE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Colours are 0xAARRGGBB. */
typedef struct MewloSkinButtonLook {
  uint32_t top;    /* gradient, top to bottom */
  uint32_t bottom;
  uint32_t border;
  uint32_t text;
} MewloSkinButtonLook;

enum { MEWLO_SKIN_BUTTON_NORMAL = 0, MEWLO_SKIN_BUTTON_HOVER = 1, MEWLO_SKIN_BUTTON_PRESSED = 2 };

typedef struct MewloSkinLook {
  uint32_t struct_size; /* sizeof(MewloSkinLook) as the caller knows it; other sizes are ignored */
  uint32_t face_top;    /* window face behind the label and the button */
  uint32_t face_bottom;
  uint32_t label_text;
  MewloSkinButtonLook button[3]; /* normal, hover, pressed */
  int32_t button_radius;         /* rounded corners, pixels, 0..MEWLO_SKIN_MAX_RADIUS */
  uint32_t edge_dark;            /* the picture box's sunken edge: top and left */
  uint32_t edge_light;           /* bottom and right */
  int32_t glass;                 /* 0..255: translucent glass over the lower panel */
} MewloSkinLook;

#define MEWLO_SKIN_MAX_RADIUS 24

/* A Windows program file exports them explicitly; ELF programs export them
   with --export-dynamic. */
#ifdef _WIN32
#define MEWLO_SKIN_HOST_EXPORT __declspec(dllexport)
#else
#define MEWLO_SKIN_HOST_EXPORT
#endif

/* Replaces the window's look; repainted at the next paint. */
MEWLO_SKIN_HOST_EXPORT void MewloSkin_SetLook(const MewloSkinLook* look);
/* Fills *look with the window's current look; the caller sets struct_size first
   and a struct of another size is left untouched. */
MEWLO_SKIN_HOST_EXPORT void MewloSkin_GetLook(MewloSkinLook* look);

typedef void (*MewloSkinSetLookFunction)(const MewloSkinLook*);
typedef void (*MewloSkinGetLookFunction)(MewloSkinLook*);

#ifdef __cplusplus
}
#endif

#endif
