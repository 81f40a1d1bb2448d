/* per_thread.h: ASTRO_THREAD_LOCAL, put before each cache that the
   library keeps between calls, so that every thread has caches of its own.
   Private to the library: not installed, not part of astro.h.

   A build may define it before this header: empty gives plain statics,
   for a target with one thread (the WebAssembly module) or to price the
   per-thread caches (the benchmark's plain twin).  A source compiled
   without a definition gets thread_local, the library's own choice, and
   so stays safe in a program with threads. */

#ifndef ASTRO_PER_THREAD_H
#define ASTRO_PER_THREAD_H

#ifndef ASTRO_THREAD_LOCAL
#define ASTRO_THREAD_LOCAL thread_local
#endif

#endif
