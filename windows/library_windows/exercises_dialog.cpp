#include "windows/library_windows/exercises_dialog.h"

#include "windows/drawing/board_keys.h"
#include "windows/library_windows/exercise_board.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace progres {

// The searches' state, shared with the thread that searches: the window may close first.
struct tfenetreExercices::tmoteur {
    trevue revue;
    trecherche recherche{trecherche::taille_table_par_defaut, trecherche::filsParDefaut(),
                         tbareme::joueur};
    std::atomic<bool> arret{false};
};

namespace {

QString texteSuite(const std::vector<tcoup_de_ligne>& ligne) {
    QStringList coups;
    for (const tcoup_de_ligne& c : ligne)
        coups << QString("%1 %2").arg(c.joueur == bas ? "bas" : "haut").arg(c.colonne + 1);
    return "Meilleure suite\u00a0: " + coups.join(", ") + ".";
}

} // namespace

QString texteValeurGraines(int32_t valeur) {
    const QString nombre = valeur > 0   ? QString("+%1").arg(valeur)
                           : valeur < 0 ? QString("\u2212%1").arg(-valeur)
                                        : QString("0");
    return nombre + (std::abs(valeur) > 1 ? " graines" : " graine");
}

QString texteTrous(const tcoups& colonnes) {
    QStringList trous;
    for (int i = 0; i < colonnes.nb_coups; ++i)
        trous << QString::number(colonnes.coups[std::size_t(i)] + 1);
    if (trous.size() <= 1)
        return "trou " + trous.join("");
    const QString dernier = trous.takeLast();
    return "trous " + trous.join(", ") + " et " + dernier;
}

tfenetreExercices::tfenetreExercices(tcarnetEnFond& carnet, QWidget* parent)
    : QDialog(parent), carnet_(carnet), lecture_(carnet.chemin()), en_tete_(new QLabel(this)),
      consigne_(new QLabel(this)), plateau_(new tplateauExercice(this)), verdict_(new QLabel(this)),
      suite_(new QLabel(this)), bouton_suite_(new QPushButton("&Meilleure suite", this)),
      bouton_suivant_(new QPushButton("Exercice &suivant", this)) {
    setWindowTitle("Exercices");
    resize(820, 560);
    en_tete_->setText("Recherche des exercices…");
    for (QLabel* l : {verdict_, suite_, consigne_})
        l->setWordWrap(true);
    verdict_->setToolTip("La valeur d'un coup, pour vous (bas)\u00a0: les graines d'avance au "
                         "bout de la suite que Grenalo examine à la profondeur de la partie, "
                         "les graines restantes comptées si la partie s'y termine.");
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    plateau_->surCase = [this](int colonne) { jouer(colonne); };
    plateau_->setEnabled(false);
    bouton_suite_->setEnabled(false);
    bouton_suivant_->setEnabled(false);
    for (QPushButton* b : {bouton_suite_, bouton_suivant_}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    auto* fermer = new QPushButton("&Fermer", this);
    fermer->setAutoDefault(false);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(bouton_suite_, &QPushButton::clicked, this, &tfenetreExercices::demanderSuite);
    connect(bouton_suivant_, &QPushButton::clicked, this, &tfenetreExercices::montrerSuivant);

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(bouton_suite_);
    boutons->addWidget(bouton_suivant_);
    boutons->addStretch();
    boutons->addWidget(fermer);
    auto* mise = new QVBoxLayout(this);
    mise->addWidget(en_tete_);
    mise->addWidget(consigne_);
    mise->addWidget(plateau_, 1);
    mise->addWidget(verdict_);
    mise->addWidget(suite_);
    mise->addLayout(boutons);

    connect(&verdict_en_cours_, &QFutureWatcherBase::finished, this, [this] {
        finirRecherche();
        if (const auto v = verdict_en_cours_.result())
            montrerVerdict(*v);
    });
    connect(&suite_en_cours_, &QFutureWatcherBase::finished, this, [this] {
        finirRecherche();
        if (const auto ligne = suite_en_cours_.result(); !ligne.empty())
            suite_->setText(texteSuite(ligne));
        emit reponseMontree();
    });
    // The list waits for the writer to take in the games reviewed since.
    connect(&carnet_, &tcarnetEnFond::aFaire, this, [this] {
        if (!charge_)
            charger();
    });
    connect(&carnet_, &tcarnetEnFond::echec, this, [this](const QString& message) {
        if (!charge_)
            charger();
        verdict_->setText(message);
    });
    carnet_.actualiser();
}

tfenetreExercices::~tfenetreExercices() {
    arreter();
}

// The watchers' finished signal needs the event loop, which a window being destroyed no longer
// runs: the end of the search is told here, so that the background review is never left waiting.
void tfenetreExercices::arreter() {
    if (moteur_)
        moteur_->arret = true;
    verdict_en_cours_.waitForFinished();
    suite_en_cours_.waitForFinished();
    finirRecherche();
}

void tfenetreExercices::closeEvent(QCloseEvent* event) {
    arreter();
    QDialog::closeEvent(event);
}

void tfenetreExercices::done(int resultat) {
    arreter();
    QDialog::done(resultat);
}

tfenetreExercices::tmoteur& tfenetreExercices::moteur() {
    if (!moteur_)
        moteur_ = std::make_shared<tmoteur>();
    return *moteur_;
}

void tfenetreExercices::charger() {
    charge_ = true;
    if (lecture_.ouvrir())
        for (const tcleExercice& c : lecture_.clesAFaire(QDate::currentDate()))
            file_.push_back(c);
    else
        verdict_->setText(lecture_.message());
    montrerSuivant();
    emit pret();
}

void tfenetreExercices::montrerSuivant() {
    verdict_->clear();
    suite_->clear();
    bouton_suite_->setEnabled(false);
    bouton_suivant_->setEnabled(false);
    repondu_ = false;
    courant_.reset();
    // A game deleted meanwhile takes its exercises with it.
    while (!courant_ && !file_.empty()) {
        courant_ = lecture_.lireExercice(file_.front().partie, file_.front().rang);
        file_.pop_front();
    }
    if (!courant_) {
        plateau_->setEnabled(false);
        en_tete_->setText(numero_ == 0 ? "Aucun exercice à faire aujourd'hui."
                                       : "Les exercices du jour sont faits.");
        consigne_->setText("Les exercices viennent de vos coups marqués «\u00a0?\u00a0» ou "
                           "«\u00a0??\u00a0» dans vos parties revues contre l'ordinateur.");
        return;
    }
    ++numero_;
    const tjeu& avant = courant_->coup.avant;
    en_tete_->setText(QString("Exercice %1 (%2 après celui-ci)\u00a0: coup %3 d'une partie à "
                              "la profondeur %4. Score\u00a0: haut\u00a0: %5, bas\u00a0: %6.")
                          .arg(numero_)
                          .arg(file_.size())
                          .arg(courant_->rang + 1)
                          .arg(courant_->profondeur)
                          .arg(avant.score.score_haut)
                          .arg(avant.score.score_bas));
    consigne_->setText("À vous de jouer (bas)\u00a0: cliquez un trou de votre rangée, ou tapez "
                       "1 à 6.");
    // As the board window showed it: the computer's last pit in red.
    plateau_->montrer({avant.tableau, haut, courant_->coup_de_haut, std::nullopt});
    plateau_->setEnabled(true);
    plateau_->setFocus();
    // An exercise may be passed over: unanswered, it stays due.
    bouton_suivant_->setEnabled(true);
}

void tfenetreExercices::jouer(int colonne) {
    if (!courant_ || cherche_ || colonne < 0 || colonne >= nb_colonnes)
        return;
    if (!coupPermis(*courant_, uint8_t(colonne))) {
        verdict_->setText("Vous ne pouvez pas jouer là !");
        emit reponseMontree();
        return;
    }
    if (const auto connu = verdictConnu(*courant_, uint8_t(colonne)))
        return montrerVerdict(*connu);
    verdict_->setText(QString("Grenalo cherche la valeur du trou %1…").arg(colonne + 1));
    commencerRecherche();
    const std::shared_ptr<tmoteur> m = moteur_;
    verdict_en_cours_.setFuture(
        QtConcurrent::run([m, e = *courant_, colonne]() -> std::optional<tverdict> {
            return progres::verdict(m->revue, e, uint8_t(colonne), m->arret);
        }));
}

void tfenetreExercices::montrerVerdict(const tverdict& v) {
    QString texte;
    if (v.parmiLesMeilleurs())
        texte = QString("Bien joué\u00a0: le trou %1 est l'un des meilleurs coups. Sa "
                        "valeur\u00a0: %2.")
                    .arg(v.colonne + 1)
                    .arg(texteValeurGraines(v.valeur));
    else
        texte = QString("Le trou %1 n'est pas l'un des meilleurs coups\u00a0: il vaut %2, le "
                        "meilleur %3 (%4).")
                    .arg(v.colonne + 1)
                    .arg(texteValeurGraines(v.valeur), texteValeurGraines(v.meilleur),
                         texteTrous(v.meilleurs));
    if (!repondu_) {
        repondu_ = true;
        reussi_ = v.parmiLesMeilleurs();
        carnet_.repondre(courant_->partie, courant_->rang, reussi_);
        // Failed, it comes back today, after the others.
        if (!reussi_) {
            file_.push_back({courant_->partie, courant_->rang, {0, QDate::currentDate()}});
            texte += " Cet exercice reviendra après les autres.";
        }
    } else if (!reussi_ && v.parmiLesMeilleurs()) {
        texte += " Seule la première réponse compte : cet exercice reviendra après les "
                 "autres.";
    }
    verdict_->setText(texte);
    bouton_suite_->setEnabled(true);
    bouton_suivant_->setEnabled(true);
    emit reponseMontree();
}

void tfenetreExercices::demanderSuite() {
    if (!courant_ || cherche_)
        return;
    suite_->setText("Grenalo cherche la meilleure suite…");
    commencerRecherche();
    const std::shared_ptr<tmoteur> m = moteur_;
    suite_en_cours_.setFuture(QtConcurrent::run(
        [m, e = *courant_] { return meilleureSuite(m->recherche, e, m->arret); }));
}

void tfenetreExercices::commencerRecherche() {
    moteur().arret = false; // a window shown again after a stop searches again
    cherche_ = true;
    emit rechercheCommencee();
}

void tfenetreExercices::finirRecherche() {
    if (!cherche_)
        return;
    cherche_ = false;
    emit rechercheFinie();
}

void tfenetreExercices::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<int> colonne = colonneDeTouche(*event))
        return jouer(*colonne);
    QDialog::keyPressEvent(event);
}

} // namespace progres
