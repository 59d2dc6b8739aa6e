// The web runtime declares mount and umount but has neither; the tests that mount a small file
// system of their own are skipped there, and these keep their programs linking.
#include <sys/mount.h>

#include <cerrno>

extern "C" int mount(const char*, const char*, const char*, unsigned long, const void*) {
  errno = ENOSYS;
  return -1;
}

extern "C" int umount(const char*) {
  errno = ENOSYS;
  return -1;
}
