/*
 * Loads a program file as a picture; a file that is not found or cannot be loaded gives an empty
 * QPixmap.
 */
#include "main/shell/forms/program_picture.h"

#include "main/shell/program_files.h"

QPixmap LoadProgramPicture(const std::string& fileName) {
    const std::string path = FindProgramFile(fileName);
    QPixmap picture;
    if (!path.empty())
        picture.load(QString::fromStdString(path));
    return picture;
}
