// A module that loads but decodes nothing: without the entry, or with one that refuses every
// version, as a module left from another build of the program would.

#ifndef WITHOUT_ENTRY
extern "C" __attribute__((visibility("default"))) const void* brellum_video_codec(int) {
    return nullptr;
}
#endif
