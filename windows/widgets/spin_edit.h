// A spin box for a number in a range that lets the person type past the range and brings the
// value back to the nearest bound when the text is read (typing 50 where 20 is the most gives
// 20, and -3 where 0 is the least gives 0), instead of refusing the keystroke. Text that is not a
// number reads as the minimum.
#pragma once

#include <QSpinBox>

class tchampNombre : public QSpinBox {
  public:
    explicit tchampNombre(QWidget* parent);

    // The text read as a number in the range; what the settings take when a button is pressed.
    int valeurLue();

  protected:
    QValidator::State validate(QString& texte, int& position) const override;
    void fixup(QString& texte) const override;
};
