#pragma once

#include "heap/StepPictures.h"

#include <QString>
#include <QStringList>

#include <vector>

// A lesson as its handouts show it (the page, handout.pdf, player.html): its
// title and every scene in order, each with its heading ("Сцена 2. Удаление"),
// its note and its pictures. The pictures are owned by the caller and outlive
// the content.
struct LessonContent {
    struct Scene {
        QString heading;
        QStringList note; // its lines, in order
        const OperationPictures* pictures = nullptr;
        // No operation: pictures holds one picture of the heap, with no
        // counts, no pseudocode and no totals.
        bool still = false;
    };
    QString title;
    std::vector<Scene> scenes;
};
