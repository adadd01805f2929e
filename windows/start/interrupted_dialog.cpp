/*
 * Shows the interrupted games as rows of text and turns the person's choice of rows into signals
 * carrying game ids. afficher fills the list and ids_ together, so a row number is also the index
 * of its game's id, and choisi and choisis rely on that match to go back from rows to ids. The
 * receiver of a deletion acts on the ids, then calls afficher again to refresh the rows.
 */
#include "windows/start/interrupted_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

tdialogueInterrompues::tdialogueInterrompues(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Parties interrompues");
    liste = new QListWidget(this);
    liste->setAccessibleName("Parties interrompues");
    liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    reprendre = boutons->addButton("&Reprendre", QDialogButtonBox::AcceptRole);
    supprimer = boutons->addButton("&Supprimer", QDialogButtonBox::ActionRole);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(liste);
    disposition->addWidget(boutons);
    resize(560, 320);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(reprendre, &QPushButton::clicked, this, [this] {
        // With no current row the dialog stays open. Otherwise it closes before the id goes out,
        // so the receiver acts with this window already hidden.
        if (const qint64 c = choisi(); c != 0) {
            accept();
            emit repriseChoisie(c);
        }
    });
    // Going through the button's click keeps one path for resuming, and a disabled button ignores
    // it.
    connect(liste, &QListWidget::itemActivated, reprendre, &QPushButton::click);
    connect(supprimer, &QPushButton::clicked, this, [this] {
        // A local copy: the receiver may call afficher, which clears ids_, while the signal is
        // still being delivered.
        const std::vector<qint64> ids = choisis();
        if (ids.empty())
            return;
        QStringList lignes;
        for (int ligne = 0; ligne < liste->count(); ++ligne)
            if (liste->item(ligne)->isSelected())
                lignes << liste->item(ligne)->text();
        const QString question =
            ids.size() == 1
                ? "Supprimer cette partie\u00a0?\n" + lignes.join("\n")
                : QString("Supprimer ces %1 parties\u00a0?\n").arg(ids.size()) + lignes.join("\n");
        // An unset std::function would throw if called, so without a callback nothing is deleted.
        if (confirmerSuppression && confirmerSuppression(question))
            emit suppressionChoisie(ids);
    });
}

QString tdialogueInterrompues::decrire(const tpartieInterrompue& p) {
    const QString mode =
        p.partie.contre_ordinateur
            ? QString("contre l'ordinateur, profondeur %1").arg(p.partie.profondeur)
            : QString("deux personnes");
    const QString coups = p.nb_coups == 1 ? "1 coup" : QString("%1 coups").arg(p.nb_coups);
    // The three strings are replaced in one pass, which leaves %4 and %5 as the lowest markers for
    // the two scores.
    return QString("%1 — %2, %3, score\u00a0: haut %4, bas %5")
        .arg(dateEtHeure(p.premier_coup), mode, coups)
        .arg(p.score.score_haut)
        .arg(p.score.score_bas);
}

void tdialogueInterrompues::afficher(const std::vector<tpartieInterrompue>& parties) {
    liste->clear();
    ids_.clear();
    for (const tpartieInterrompue& p : parties) {
        liste->addItem(decrire(p));
        ids_.push_back(p.id);
    }
    // Gives both buttons a game to act on as soon as the list is filled.
    if (!parties.empty())
        liste->setCurrentRow(0);
    reprendre->setEnabled(!parties.empty());
    supprimer->setEnabled(!parties.empty());
    ajusterLaLargeur();
}

// Every line whole where the screen has room: as wide as the longest, within the screen.
void tdialogueInterrompues::ajusterLaLargeur() {
    // For example, a 400 pixel text with a 1 pixel frame and a 16 pixel scroll bar asks for 400 +
    // 2 + 16 + 16 = 434.
    int texte = 0;
    for (int ligne = 0; ligne < liste->count(); ++ligne)
        texte = std::max(texte, liste->fontMetrics().horizontalAdvance(liste->item(ligne)->text()));
    const QMargins marges = layout()->contentsMargins();
    int plus_large = QWIDGETSIZE_MAX;
    if (const QScreen* ecran = screen()) // the frame, not known yet: 16 pixels for it
        plus_large = ecran->availableGeometry().width() - 16 - marges.left() - marges.right();
    // On the list itself, which the layout holds to whenever the dialog is sized.
    liste->setMinimumWidth(std::min(texte + 2 * liste->frameWidth() + 16 +
                                        style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                                    plus_large));
}

// The selected games, in the list's order; the current one when none is selected.
std::vector<qint64> tdialogueInterrompues::choisis() const {
    std::vector<qint64> ids;
    for (int ligne = 0; ligne < liste->count() && std::size_t(ligne) < ids_.size(); ++ligne)
        if (liste->item(ligne)->isSelected())
            ids.push_back(ids_[std::size_t(ligne)]);
    if (ids.empty() && choisi() != 0)
        ids.push_back(choisi());
    return ids;
}

qint64 tdialogueInterrompues::choisi() const {
    const int ligne = liste->currentRow();
    // currentRow is -1 when there is none, so the sign is tested before the cast to an unsigned
    // index.
    return ligne >= 0 && std::size_t(ligne) < ids_.size() ? ids_[std::size_t(ligne)] : 0;
}
