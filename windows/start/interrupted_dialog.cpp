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
        if (const QString c = choisi(); !c.isEmpty()) {
            accept();
            emit repriseChoisie(c);
        }
    });
    connect(liste, &QListWidget::itemActivated, reprendre, &QPushButton::click);
    connect(supprimer, &QPushButton::clicked, this, [this] {
        const QStringList chemins = choisis();
        if (chemins.isEmpty())
            return;
        QStringList lignes;
        for (int ligne = 0; ligne < liste->count(); ++ligne)
            if (liste->item(ligne)->isSelected())
                lignes << liste->item(ligne)->text();
        const QString question =
            chemins.size() == 1 ? "Supprimer cette partie\u00a0?\n" + lignes.join("\n")
                                : QString("Supprimer ces %1 parties\u00a0?\n").arg(chemins.size()) +
                                      lignes.join("\n");
        if (confirmerSuppression && confirmerSuppression(question))
            emit suppressionChoisie(chemins);
    });
}

QString tdialogueInterrompues::decrire(const tpartieInterrompue& p) {
    const QString mode =
        p.partie.contre_ordinateur
            ? QString("contre l'ordinateur, profondeur %1").arg(p.partie.profondeur)
            : QString("deux personnes");
    const QString coups = p.nb_coups == 1 ? "1 coup" : QString("%1 coups").arg(p.nb_coups);
    return QString("%1 — %2, %3, score\u00a0: haut %4, bas %5")
        .arg(dateEtHeure(p.premier_coup), mode, coups)
        .arg(p.score.score_haut)
        .arg(p.score.score_bas);
}

void tdialogueInterrompues::afficher(const std::vector<tpartieInterrompue>& parties) {
    liste->clear();
    chemins_.clear();
    for (const tpartieInterrompue& p : parties) {
        liste->addItem(decrire(p));
        chemins_.push_back(p.chemin);
    }
    if (!parties.empty())
        liste->setCurrentRow(0);
    reprendre->setEnabled(!parties.empty());
    supprimer->setEnabled(!parties.empty());
    ajusterLaLargeur();
}

// Every line whole where the screen has room: as wide as the longest, within the screen.
void tdialogueInterrompues::ajusterLaLargeur() {
    int texte = 0;
    for (int ligne = 0; ligne < liste->count(); ++ligne)
        texte = std::max(texte, liste->fontMetrics().horizontalAdvance(liste->item(ligne)->text()));
    const QMargins marges = layout()->contentsMargins();
    const int voulue = texte + 2 * liste->frameWidth() + 16 +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent) + marges.left() +
                       marges.right();
    int plus_large = voulue;
    if (const QScreen* ecran = screen())
        plus_large = ecran->availableGeometry().width() - 16; // the frame, not known yet
    resize(std::max(560, std::min(voulue, plus_large)), height());
}

// The selected games, in the list's order; the current one when none is selected.
QStringList tdialogueInterrompues::choisis() const {
    QStringList chemins;
    for (int ligne = 0; ligne < liste->count() && std::size_t(ligne) < chemins_.size(); ++ligne)
        if (liste->item(ligne)->isSelected())
            chemins << chemins_[std::size_t(ligne)];
    if (chemins.isEmpty() && !choisi().isEmpty())
        chemins << choisi();
    return chemins;
}

QString tdialogueInterrompues::choisi() const {
    const int ligne = liste->currentRow();
    return ligne >= 0 && std::size_t(ligne) < chemins_.size() ? chemins_[std::size_t(ligne)]
                                                              : QString();
}
