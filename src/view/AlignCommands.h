#pragma once

#include <string>

class CVorlinView;

// The alignment toolbar and "Выравнивание по высоте": line the selected
// boxes up with the reference box (the document's current_box), spread
// them evenly, give them its width or height, or set one height for every
// simple type or page reference. Every change goes through MoveOrResize,
// so the attached lines follow; nothing is recorded for undo.
class CAlignCommands
{
public:
    explicit CAlignCommands(CVorlinView &view);

    // The nine toolbar commands and the two height commands with their
    // enable rules.
    static void Register(CVorlinView &view);

    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    void DistributeHorizontally();
    void DistributeVertically();
    void SameWidth();
    void SameHeight();
    void SameSize();
    // Ask for a height and give it to every box of the kind.
    void HeightOfAll(char kind, const std::string &caption);

private:
    // Moves every selected box but the reference by the offset the
    // function gives for it.
    template <class Offset> void Align(Offset offset);
    // Resizes every selected box, the reference too, by the handle.
    template <class Delta> void SameExtent(int handle, Delta delta);
    void Distribute(bool vertical);

    CVorlinView &view;
};
