/* catalogue.h: conversion of the Washington Double Star catalogue summary
   file into the planetarium's sorted catalogue and name index. */

#ifndef CATALOGUE_H
#define CATALOGUE_H

/* The orders of the two outputs, stated here once.  Catalogue
   records (pointers to their first bytes) are ordered by the 18 bytes of
   the precise-coordinate field, bytes 112-129; 19-byte name index entries
   by all their bytes.  Both compare unsigned bytes, the first difference
   deciding, and return -1, 0 or +1.

   The run reaches the same orders by a faster path, radix sorts on short
   keys cut from the same bytes (catalogue.cpp, "Sort keys"): a record's
   key is the first bytes of its field, and records that tie there are
   then ordered by wds_compare itself, those with equal fields in file
   order; an index entry's key is its name and a number that orders as the
   text of its position does.  A change to either order is made here and
   in those keys together: the tests hold the outputs to these functions,
   on real catalogue lines and on generated ties.  The run never calls
   name_compare. */
int wds_compare(const void *a, const void *b);
int name_compare(const void *a, const void *b);

/* Exit statuses of a conversion. */
enum
{
   CONVERSION_DONE = 0,
   CONVERSION_FAILED = 1,       /* reported on standard error; neither
                                   output replaced, unless the message
                                   says that both are but the directory
                                   could not be synced */
   CONVERSION_LISTING_LOST = 2, /* both outputs in place, the prefix
                                   listing could not be written */
   CONVERSION_SPLIT = 3,        /* wds_out.txt replaced, namesort.dat not:
                                   only where names cannot be exchanged */
   CONVERSION_NOT_FOUND = -1    /* no input under any of its names */
};

/* The whole conversion in the current directory, but for the final key
   wait: reads "wdsweb_summ.txt" (or "wdsweb~2.txt", or "wdsweb_summ2.txt",
   skipping its header lines), writes "wds_out.txt"
   and "namesort.dat", reports on standard output, and lists the name
   prefixes when list_prefixes is nonzero.  Holds the directory's lock
   meanwhile, and first removes what killed runs left behind; refuses to
   run while another process holds the lock.  Returns one of the statuses
   above. */
int convert_catalogue(int list_prefixes);

#endif
