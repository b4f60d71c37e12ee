#pragma once

class CVorlinView;

// "Конвертировать координаты": rescales a diagram drawn in the old
// coordinate scale to the view's page size, after the person confirms it
// (it cannot be undone). The document is then modified.
class CConvertCoordinatesCommand
{
public:
    static void Register(CVorlinView &view);

    static constexpr const char *question =
        "Пересчитать координаты всех объектов схемы из старого масштаба в размер страницы?\n\n"
        "Отменить это действие будет нельзя.";
};
