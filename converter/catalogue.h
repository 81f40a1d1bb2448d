/* catalogue.h: conversion of the Washington Double Star catalogue summary
   file into the planetarium's sorted catalogue and name index. */

#ifndef CATALOGUE_H
#define CATALOGUE_H

/* Sort order of catalogue records (pointers to their first bytes): the
   18 bytes of the precise-coordinate field, bytes 112-129, compared as
   unsigned bytes.  Returns -1, 0 or +1. */
int wds_compare(const void *a, const void *b);

/* Sort order of 19-byte name index entries: all 19 bytes compared as
   unsigned bytes.  Returns -1, 0 or +1. */
int name_compare(const void *a, const void *b);

/* Exit statuses of a conversion. */
enum
{
   CONVERSION_DONE = 0,
   CONVERSION_FAILED = 1,       /* reported on standard error */
   CONVERSION_NOT_FOUND = -1    /* no input under either name */
};

/* The whole conversion in the current directory, but for the final key
   wait: reads "wdsweb_summ.txt" (or "wdsweb~2.txt"), writes "wds_out.txt"
   and "namesort.dat", reports on standard output, and lists the name
   prefixes when list_prefixes is nonzero.  A failed run replaces neither
   output.  Returns one of the statuses above. */
int convert_catalogue(int list_prefixes);

#endif
