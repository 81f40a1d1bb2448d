/* angles.h: angles as observers write them, read and written.  Read:
   05h34m31.9s, 5h34.5m, 5.575h and 05:34:31.9 (hours, where a right
   ascension is asked for); 83.633, 83.633d, 83°37′59″, 22d00m52s and
   +22:00:52 (degrees); ASCII ' and " for ′ and ″; a sign, + - or −,
   first.  Written: 05h34m31.94s and +22°00′52.1″. */

#ifndef ASTRO_CLI_ANGLES_H
#define ASTRO_CLI_ANGLES_H

#include <string>

class json_writer;

extern const double pi;
extern const double degree;    /* radians */
extern const double hour;      /* radians: 15 degrees */

/* What an angle argument is: its name in messages, whether it is a
   right ascension (read in hours where the form allows), and the degrees
   it may take, both ends included. */
struct angle_argument
{
   const char *what;
   bool in_hours;
   double low, high;
};

extern const angle_argument right_ascension, declination, latitude,
   longitude, azimuth, altitude;

/* The angle in radians.  Text that is no angle: a usage failure; an
   angle outside the argument's range: status 1. */
double read_angle(const std::string &text, const angle_argument &argument);

/* radians reduced to [0, 2 pi). */
double one_turn(double radians);

/* "05h34m31.94s" with decimals of the second, within [0h, 24h), or with
   signed true "+00h31m43.05s". */
std::string hours_text(double radians, int decimals, bool is_signed);

/* "+22°00′52.1″" with decimals of the arc-second, or unsigned (an
   azimuth, a longitude of a frame) "188°09′30.4″" within [0°, 360°). */
std::string degrees_text(double radians, int decimals, bool is_signed);

/* A JSON member key: {"radians", "degrees"} and with in_hours
   "hours". */
void write_angle(json_writer &json, const char *key, double radians,
                 bool in_hours);

#endif
