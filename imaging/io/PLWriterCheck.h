// Whether a file is still being written: Linux refuses a read lease on a file while any descriptor
// of it, in any process, is open for writing.
//
// A lease, once granted, is given back at once; a writer that opens the file in that moment
// breaks it, and the kernel signals the descriptor's owner. The owner is made the asking thread
// alone, the signal SIGIO (with the descriptor in its details), blocked in that thread for the
// check and taken from it before the check ends: no break reaches another thread, a handler or
// the signal's default action, which would end the process.
#pragma once

// True when the file of the read-only descriptor is open for writing somewhere. Where no lease is
// granted for other reasons (another user's file without CAP_LEASE, leases switched off, a file
// system without them) or the descriptor's owner cannot be set to the thread, nothing can be
// told safely, and the file counts as complete (false).
bool HeldOpenForWriting(int fd);
