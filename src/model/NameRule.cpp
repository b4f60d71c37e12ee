/*
 * Screens object names for characters a database schema can't take. A name that holds one is still
 * accepted if the person declines to forbid it, so CheckName can wait on a message box.
 */
#include "model/NameRule.h"

#include "platform/UserInterface.h"

#include <string_view>

bool CNameRule::CheckName(const std::string &name)
{
    if (name.find_first_of(std::string_view(forbidden)) == std::string::npos)
        return true;
    const int answer = AppUserInterface().MessageBox(Message(), MB_YESNO | MB_ICONSTOP);
    // Yes means forbid, so an answer other than Yes lets the name pass.
    return answer != IDYES;
}

std::string CNameRule::Message()
{
    std::string text = "В именах объектов нельзя использовать символы: ";
    for (char c : std::string_view(forbidden)) {
        text += '\'';
        text += c;
        text += "', ";
    }
    text +=
        "\n\nЕсли оставить имя без изменений, то эту схему нельзя будет использовать при формировании БД!";
    text += "\n\nЗапретить использование этого имени ?";
    return text;
}
