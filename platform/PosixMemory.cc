// Probing caller memory without a signal handler: the kernel copies one byte
// from or to our own address space and reports EFAULT instead of faulting,
// and it honours the page protections of the mapping.
#include "platform/Platform.h"

#include <sys/uio.h>
#include <unistd.h>

namespace platform {

namespace {

bool CopyOwnMemory(void* local, const void* remote, bool toRemote) {
  iovec localIo{local, 1};
  iovec remoteIo{const_cast<void*>(remote), 1};
  const ssize_t copied = toRemote ? process_vm_writev(getpid(), &localIo, 1, &remoteIo, 1, 0)
                                  : process_vm_readv(getpid(), &localIo, 1, &remoteIo, 1, 0);
  return copied == 1;
}

}  // namespace

bool IsReadable(const void* p) {
  unsigned char byte;
  return p != nullptr && CopyOwnMemory(&byte, p, false);
}

bool IsWritable(void* p) {
  unsigned char byte;
  return p != nullptr && CopyOwnMemory(&byte, p, false) && CopyOwnMemory(&byte, p, true);
}

}  // namespace platform
