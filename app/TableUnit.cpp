#include "app/TableUnit.h"

#include "app/SharedState.h"
#include "engine/MorseCode.h"
#include "platform/Guard.h"
#include "platform/Strings.h"

#include <string>

TTableForm* TableForm = nullptr;

namespace {

// One line of the list: the symbol, " = " and its code with a blank as the
// separator, which leaves two blanks at the end.
QString CodeLine(char symbol) {
    const std::string text(1, symbol);
    return QLatin1Char(symbol) + QStringLiteral(" = ") +
           platform::ToQt(engine::TextToMorse(text, InvertedMorse, ' '));
}

} // namespace

TTableForm::TTableForm(QWidget* parent) : platform::TForm(parent) {
    setupUi(this);
    ApplyFormDescription();

    connect(this, &TForm::Shown, this, &TTableForm::FormShow);
}

void TTableForm::FormShow() {
    platform::Guarded([&] {
        // The list is replaced as one text: appending a blank line to an empty
        // field would add nothing, and the list starts with one.
        QStringList lines;
        lines << QString() << m_variantName + QStringLiteral(" :") << QString();
        for (char letter = 'A'; letter <= 'Z'; ++letter) lines << CodeLine(letter);
        lines << QString();
        for (char digit = '0'; digit <= '9'; ++digit) lines << CodeLine(digit);
        Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    });
}
