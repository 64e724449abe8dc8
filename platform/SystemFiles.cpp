#include "platform/SystemFiles.h"

#include <windows.h>

#include "db/FileIo.h"

bool MoveWrittenThrough(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void UseSystemFileMoves() { SetMoveIntoPlace(MoveWrittenThrough); }
