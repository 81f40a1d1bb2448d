/* equinoxes.h: the equation of the equinoxes as the horizon conversion
   reckons it, for the library's own sources and the project's programs
   (the Python module, the command line), so that all of them turn a mean
   sidereal time into the same apparent one.  Private to the project: not
   installed, not part of astro.h, and not exported from libastro.so (it
   is declared outside astro.h's visibility pragma, and libastro.map names
   it nowhere). */

#ifndef ASTRO_EQUINOXES_H
#define ASTRO_EQUINOXES_H

/* The equation of the equinoxes at Julian Day jd, radians: the nutation
   in longitude (nutation(), 63 terms) times cos(epsilon), with
   cos(epsilon) held at its J2000.0 value 0.917482.  The apparent sidereal
   time is the mean one plus this.  Uses nutation's per-thread cache. */
double equation_of_the_equinoxes(double jd);

#endif
