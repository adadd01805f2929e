#include "windows/library_windows/games_dialog.h"

#include "windows/files/game_files.h"
#include "windows/widgets/message_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace bibliotheque {

namespace {

// Columns sized from their titles and a wide sample of their texts, never from every row: a
// thousand games open as fast as ten.
constexpr const char* exemples[tmodeleParties::nb_colonnes_table] = {"31/12/2026 23:59",
                                                                     "Contre l'ordinateur",
                                                                     "20",
                                                                     "100",
                                                                     "L'ordinateur",
                                                                     "Haut a gagné 48 à 0",
                                                                     "9999",
                                                                     "100 %",
                                                                     "10,0",
                                                                     "100 %",
                                                                     "10,0"};

void dimensionnerColonnes(QTableView& table) {
    const QFontMetrics texte(table.font());
    const QFontMetrics titre(table.horizontalHeader()->font());
    const int marge = 2 * texte.averageCharWidth() + 8;
    table.verticalHeader()->setDefaultSectionSize(texte.height() + 8);
    for (int c = 0; c < tmodeleParties::nb_colonnes_table; ++c) {
        const QString t = table.model()->headerData(c, Qt::Horizontal).toString();
        table.setColumnWidth(
            c, std::max(texte.horizontalAdvance(exemples[c]), titre.horizontalAdvance(t)) + marge);
    }
}

QPushButton* bouton(const QString& texte) {
    auto* b = new QPushButton(texte);
    // Entrée opens the game under the cursor: no button takes it.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

tfenetreParties::tfenetreParties(tbibliotheque& bibliotheque, treponses& reponses, QWidget* parent)
    : QDialog(parent), bibliotheque_(bibliotheque), reponses_(reponses), mode_(new QComboBox),
      profondeur_(new QComboBox), table_(new QTableView),
      vide_(new QLabel("Aucune partie finie pour l'instant.")),
      enregistrer_(bouton("Enregistrer sous…")), supprimer_(bouton("Supprimer")) {
    setWindowTitle("Mes parties");
    mode_->addItem("Tous les modes");
    mode_->addItem("Contre l'ordinateur", true);
    mode_->addItem("Deux personnes", false);

    filtre_.setSourceModel(&modele_);
    filtre_.setSortRole(tmodeleParties::role_tri);
    table_->setModel(&filtre_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(tmodeleParties::date, Qt::DescendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);
    dimensionnerColonnes(*table_);

    auto* filtres = new QHBoxLayout;
    auto* titre_mode = new QLabel("&Mode\u00a0:");
    titre_mode->setBuddy(mode_);
    auto* titre_profondeur = new QLabel("&Profondeur\u00a0:");
    titre_profondeur->setBuddy(profondeur_);
    filtres->addWidget(titre_mode);
    filtres->addWidget(mode_);
    filtres->addSpacing(12);
    filtres->addWidget(titre_profondeur);
    filtres->addWidget(profondeur_);
    filtres->addStretch();

    auto* fermer = bouton("Fermer");
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(enregistrer_);
    boutons->addWidget(supprimer_);
    boutons->addStretch();
    boutons->addWidget(fermer);

    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(filtres);
    colonne->addWidget(table_);
    colonne->addWidget(vide_);
    colonne->addLayout(boutons);
    resize(1240, 480);

    connect(mode_, &QComboBox::currentIndexChanged, this, &tfenetreParties::appliquerFiltre);
    connect(profondeur_, &QComboBox::currentIndexChanged, this, &tfenetreParties::appliquerFiltre);
    connect(table_, &QAbstractItemView::activated, this, &tfenetreParties::ouvrir);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &tfenetreParties::suivreSelection);
    connect(enregistrer_, &QPushButton::clicked, this, &tfenetreParties::enregistrerSous);
    connect(supprimer_, &QPushButton::clicked, this, &tfenetreParties::demanderSuppression);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(&bibliotheque_, &tbibliotheque::supprimees, this, &tfenetreParties::retirer);
    connect(&bibliotheque_, &tbibliotheque::enregistree, this, &tfenetreParties::suivre);
    connect(&bibliotheque_, &tbibliotheque::echec, this,
            [this](const QString& message) { afficherMessage(message, this); });

    charger();
}

void tfenetreParties::charger() {
    modele_.remplacer(bibliotheque_.lister());
    remplirProfondeurs();
    vide_->setVisible(modele_.rowCount() == 0);
    table_->setFocus();
    if (filtre_.rowCount() > 0)
        table_->selectionModel()->setCurrentIndex(
            filtre_.index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    suivreSelection();
}

// Only the depths some game was played at.
void tfenetreParties::remplirProfondeurs() {
    std::set<int32_t> profondeurs;
    for (int r = 0; r < modele_.rowCount(); ++r)
        profondeurs.insert(modele_.ligne(r).profondeur);
    const QVariant choisie = profondeur_->currentData();
    const QSignalBlocker bloque(profondeur_);
    profondeur_->clear();
    profondeur_->addItem("Toutes");
    for (const int32_t p : profondeurs)
        profondeur_->addItem(QString::number(p), p);
    profondeur_->setCurrentIndex(std::max(0, profondeur_->findData(choisie)));
}

void tfenetreParties::appliquerFiltre() {
    const QVariant mode = mode_->currentData();
    const QVariant profondeur = profondeur_->currentData();
    filtre_.filtrer(mode.isValid() ? std::optional<bool>(mode.toBool()) : std::nullopt,
                    profondeur.isValid() ? std::optional<int32_t>(profondeur.toInt())
                                         : std::nullopt);
    suivreSelection();
}

void tfenetreParties::suivreSelection() {
    const std::size_t n = choisies().size();
    enregistrer_->setEnabled(n == 1);
    supprimer_->setEnabled(n > 0);
}

std::vector<qint64> tfenetreParties::choisies() const {
    std::vector<qint64> ids;
    for (const QModelIndex& i : table_->selectionModel()->selectedRows())
        ids.push_back(modele_.ligne(filtre_.mapToSource(i).row()).id);
    return ids;
}

void tfenetreParties::ouvrir(const QModelIndex& index) {
    if (!index.isValid())
        return;
    const qint64 id = modele_.ligne(filtre_.mapToSource(index).row()).id;
    const std::optional<tpartieEnregistree> partie = bibliotheque_.lire(id);
    if (!partie) {
        afficherMessage("Cette partie n'a pas pu être lue dans la bibliothèque.", this);
        return;
    }
    emit partieARevoir(*partie);
    accept();
}

void tfenetreParties::enregistrerSous() {
    const std::vector<qint64> ids = choisies();
    if (ids.size() != 1)
        return;
    const std::optional<tpartieEnregistree> partie = bibliotheque_.lire(ids.front());
    if (!partie) {
        afficherMessage("Cette partie n'a pas pu être lue dans la bibliothèque.", this);
        return;
    }
    const QString chemin = reponses_.choisirFichier(true);
    if (chemin.isEmpty())
        return;
    if (const std::optional<QString> erreur = ecrireFichierPartie(avecExtension(chemin), *partie))
        afficherMessage(*erreur, this);
}

void tfenetreParties::demanderSuppression() {
    const std::vector<qint64> ids = choisies();
    if (ids.empty())
        return;
    QMessageBox boite(this);
    boite.setText(
        ids.size() == 1
            ? QString("Supprimer cette partie de la bibliothèque\u00a0?")
            : QString("Supprimer ces %1 parties de la bibliothèque\u00a0?").arg(ids.size()));
    QPushButton* oui = boite.addButton("Supprimer", QMessageBox::DestructiveRole);
    boite.setDefaultButton(boite.addButton("Annuler", QMessageBox::RejectRole));
    mettreEnFormeBoite(boite);
    boite.exec();
    if (boite.clickedButton() != oui)
        return;
    bibliotheque_.supprimer(ids);
}

void tfenetreParties::suivre(qint64 id) {
    const std::optional<tligne> l = bibliotheque_.ligne(id);
    if (!l)
        return;
    const bool nouvelle_profondeur = profondeur_->findData(l->profondeur) < 0;
    modele_.mettreAJour(*l);
    if (nouvelle_profondeur)
        remplirProfondeurs();
    vide_->setVisible(modele_.rowCount() == 0);
}

void tfenetreParties::retirer(const std::vector<qint64>& ids) {
    modele_.retirer(ids);
    remplirProfondeurs();
    vide_->setVisible(modele_.rowCount() == 0);
    suivreSelection();
}

} // namespace bibliotheque
