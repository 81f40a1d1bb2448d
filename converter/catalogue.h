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
   CONVERSION_FAILED = 1,       /* reported on standard error; neither
                                   output replaced */
   CONVERSION_LISTING_LOST = 2, /* both outputs in place, the prefix
                                   listing could not be written */
   CONVERSION_SPLIT = 3,        /* wds_out.txt replaced, namesort.dat not:
                                   only where names cannot be exchanged */
   CONVERSION_NOT_FOUND = -1    /* no input under either name */
};

/* The whole conversion in the current directory, but for the final key
   wait: reads "wdsweb_summ.txt" (or "wdsweb~2.txt"), writes "wds_out.txt"
   and "namesort.dat", reports on standard output, and lists the name
   prefixes when list_prefixes is nonzero.  Holds the directory's lock
   meanwhile, and first removes what killed runs left behind; refuses to
   run while another process holds the lock.  Returns one of the statuses
   above. */
int convert_catalogue(int list_prefixes);

#endif
