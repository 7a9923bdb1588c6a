/* Applications are compiled against these layouts, so a change to one must not compile. */
#ifndef PIN_H
#define PIN_H

#include <stddef.h>

#include <VELORAKSDK.h>

#define PIN_SIZE(Record, size) typedef char Record##_size[sizeof(Record) == (size) ? 1 : -1]
#define PIN_OFFSET(Record, field, offset)                                                                    \
    typedef char Record##_##field[offsetof(Record, field) == (offset) ? 1 : -1]

#endif
