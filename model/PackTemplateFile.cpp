/*
 * Reads packs from a pack template. ReadPackTemplateFile loads the whole file through
 * LoadCsvTextFile, turns its failures into statuses, and passes the bytes as a stream to
 * ReadPackTemplate, which checks the first field before the collection reads the rest.
 */
#include "model/PackTemplateFile.h"

#include "records/CsvTextFile.h"

#include <cerrno>
#include <sstream>
#include <utility>

PackTemplateStatus ReadPackTemplate(std::istream& in, PacksCollection& packs)
{
    CsvCursor cursor(in);
    std::string first;
    if (!cursor.Text(first) || first != "Pack Template")
        return PackTemplateStatus::notATemplate;
    packs.ReadCsv(cursor);
    return PackTemplateStatus::read;
}

PackTemplateStatus ReadPackTemplateFile(const std::string& path, PacksCollection& packs)
{
    CsvTextFile file = LoadCsvTextFile(path);
    if (file.status == CsvTextFileStatus::cannotOpen) {
        // errno carries the reason the open failed to the caller, which the status alone does not
        // say.
        errno = file.error;
        return PackTemplateStatus::cannotOpen;
    }
    if (file.status == CsvTextFileStatus::damaged)
        return PackTemplateStatus::notATemplate;
    std::istringstream in(std::move(file.bytes));
    return ReadPackTemplate(in, packs);
}
