/*
 * Ten names ordered to match FileNameIndex, whose values index this table.
 */
#include "common/file_names.h"

namespace common {

const char* const fileNameTable[kFileNameCount] = {
    "rpto.dat", "vobk.dat", "fima.dat", "query.dat", "grs.dat", "acf.dat", "ensif.dat", "cole.dat", "prsc", "glbdat",
};

}  // namespace common
