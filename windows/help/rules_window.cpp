/*
 * Writes the whole rules page as one HTML string, with its board pictures drawn on the spot, and
 * shows it in a dialog kept for reuse. rediger hands the text browser's document to a tredaction;
 * reglesDuJeu and then jouerAvecGrenalo call it section by section, and each call appends to the
 * same string, so the order of calls is the order on the page. Examples come from
 * exemplesDesRegles as data and become sentences, captions and images. The images are stored in
 * the document while the string is built, so the string belongs with that document.
 */
#include "windows/help/rules_window.h"

#include "windows/drawing/board_drawing.h"
#include "windows/drawing/canvas.h"
#include "windows/drawing/geometry.h"
#include "windows/help/rules_examples.h"
#include "windows/help/typography.h"
#include "windows/widgets/fonts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The pictures are about a quarter of the board window's drawing.
constexpr double echelle_image = 0.24;

// Pits are numbered 1 to 6 from the left in both rows, as a person counts them on screen.
QString coupsPermis(int joueur, const std::vector<uint8_t>& colonnes) {
    // Takes columns counted from 0 and needs at least one, since takeLast has nothing to take from
    // an empty list. Columns 0, 2 and 5 become 1, 3 and 6, and the sentence ends with "trous 1, 3
    // et 6".
    QStringList noms;
    for (const uint8_t c : colonnes)
        noms << QString::number(c + 1);
    if (noms.size() == 1)
        return QString("Seul coup permis à %1 : le trou %2.").arg(nomJoueur(joueur), noms.front());
    const QString dernier = noms.takeLast();
    return QString("Coups permis à %1 : trous %2 et %3.")
        .arg(nomJoueur(joueur), noms.join(", "), dernier);
}

// French keeps the singular for 0 and 1: 0 graine, 1 graine, 2 graines.
QString graines(int n) {
    return QString("%1 graine%2").arg(n).arg(n > 1 ? "s" : "");
}

// Prose with plain spaces, made French, then the game's own texts put in place of %1, %2, ...
// between « and », as the windows show them.
QString francais(const QString& prose, const QStringList& citations = {}) {
    // The spaces are treated before the quotations go in, so a quoted text keeps the spaces it was
    // given. The prose is taken as HTML and is not escaped here: a caller with plain text to add
    // escapes it first.
    QString texte = espacesInsecables(prose);
    // Each arg fills the lowest marker left, at every place it stands, so the list follows the
    // numbering and one quotation can serve twice. The first pass replaces each %1, the second
    // each %2; with too short a list, the last markers would stay on the page.
    for (const QString& c : citations)
        texte = texte.arg(citer(c).toHtmlEscaped());
    return texte;
}

QImage imagePlateau(const ttab& tableau, int joueur_marque, int colonne_marquee) {
    const QSize plateau = barre(0).united(barre(1)).size();
    // toSize rounds to the nearest pixel, which can cut a fraction off the edge, and the extra
    // pixel each way gives it room. A side of 601 units gives 144.24, rounded to 144, then 145.
    const QSize taille = (QSizeF(plateau) * echelle_image).toSize() + QSize(1, 1);
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so they are cleared before anything is drawn;
    // transparent lets the page show through where the drawing leaves gaps.
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.scale(echelle_image, echelle_image);
    tcanevas canevas(peintre);
    dessinerPlateau(canevas, {tableau, joueur_marque, colonne_marquee, {}});
    return image;
}

// What a picture shows, in words: for a screen reader, which does not see the picture, and under
// the picture for everyone, since the small numbers are hard to read.
QString legende(const QString& quand, const ttab& tableau, int joueur_marque, int colonne_marquee) {
    QString texte = quand + ".";
    // The upper row comes first, as on the screen. An empty pit is written as 0, so that a
    // number's place in the list is still its pit's number.
    for (const int joueur : {haut, bas}) {
        QStringList nombres;
        for (const int32_t g : tableau[rangee(joueur)])
            nombres << QString::number(g);
        texte += QString(" Rangée de %1 : %2.").arg(nomJoueur(joueur), nombres.join(", "));
    }
    // A column of -1 means that no pit is marked, and joueur_marque is then not read. Otherwise
    // column 0 is named trou 1, as in coupsPermis.
    if (colonne_marquee != -1)
        texte += QString(" Le trou %1 de %2 est en rouge.")
                     .arg(colonne_marquee + 1)
                     .arg(nomJoueur(joueur_marque));
    // The result is plain text, not HTML: image puts it in an alt attribute and legendeHtml in a
    // paragraph, and each escapes it there.
    return espacesInsecables(texte);
}

// A command of a menu, as the menu names it, its shortcut as the menu shows it, and what it does.
struct tentreeMenu {
    const char* menu;
    const char* nom;
    const char* raccourci;
    // Goes through francais as prose and may hold markup; the three fields before it enter their
    // cells as they are.
    const char* effet;
};

// Collects the page as it is written: the methods that add text append to html_, and none goes
// back over what is there. Text given to partie, titre and paragraphe is read as HTML. The class
// holds the document by reference, so the document has to outlive it, and the finished string has
// to be set on that same document for its pictures to be found.
class tredaction {
  public:
    explicit tredaction(QTextDocument& document) : document_(document) {}

    void partie(const QString& texte) { html_ += "<h2>" + francais(texte) + "</h2>"; }
    void titre(const QString& texte) { html_ += "<h3>" + francais(texte) + "</h3>"; }
    void paragraphe(const QString& texte, const QStringList& citations = {}) {
        html_ += "<p>" + francais(texte, citations) + "</p>";
    }

    void commandes(std::initializer_list<tentreeMenu> liste) {
        html_ += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr><th>Menu</th>"
                 "<th>Commande</th><th>Raccourci</th><th>Ce qu'elle fait</th></tr>";
        for (const tentreeMenu& c : liste)
            html_ += QString("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>")
                         .arg(c.menu, c.nom, c.raccourci, francais(c.effet));
        html_ += "</table>";
    }

    // Walks the entire list and keeps its order for the examples of one subject; a subject without
    // examples adds nothing to the page.
    void exemples(tsujet sujet) {
        for (const texemple& e : exemplesDesRegles())
            if (e.sujet == sujet)
                exemple(e);
    }

    QString html() const { return html_; }

  private:
    QTextDocument& document_;
    QString html_;
    // The next picture's number, counted over the whole page and not restarted in each section, so
    // that two pictures never share a name in the document.
    int images_ = 0;

    // The pictures live in the document, under names of their own, with their text alternative.
    QString image(const QImage& image, const QString& alternative) {
        const QString nom = QString("plateau-%1").arg(images_++);
        // The document looks a picture up by this name, so the src below has to repeat it exactly.
        // With two pictures an example, the third example's are plateau-4 and plateau-5.
        document_.addResource(QTextDocument::ImageResource, QUrl(nom), image);
        return QString("<img src=\"%1\" alt=\"%2\">").arg(nom, alternative.toHtmlEscaped());
    }

    void exemple(const texemple& e) {
        // True for one column played once. A single column with tours at 3 is three moves, and
        // gets neither a marked pit nor the sentence that names the pit played.
        const bool un_coup = e.coups.size() == 1 && e.tours == 1;
        // The pit played is marked in red on both pictures, as the board window marks the last
        // move.
        const int qui = un_coup ? e.joueur : 0;
        // front() is read only when the list holds exactly one column, so an empty list is not
        // touched. Otherwise -1 tells legende to leave out the sentence on the red pit.
        const int colonne = un_coup ? e.coups.front() : -1;
        QString texte = "<i>Exemple.</i> ";
        if (e.montrer_permis)
            texte += coupsPermis(e.joueur, e.permis) + " ";
        // The seeds are counted in avant, where the pit is still full. Column 2 holding 4 seeds is
        // told as trou 3 (4 graines).
        if (un_coup)
            texte += QString("%1 joue le trou %2 (%3). ")
                         .arg(nomJoueur(e.joueur, true))
                         .arg(e.coups.front() + 1)
                         .arg(graines(e.avant.tableau[rangee(e.joueur)][e.coups.front()]));
        // The explanation is escaped because it comes from the data as plain text, while the text
        // around it is written here as HTML. The result comes last, as it may end in a marker for
        // the announcement.
        texte += QString(e.explication).toHtmlEscaped() + " " + resultat(e);
        // resultat leaves its %1 exactly when e.fin is set, and the list follows the same test.
        // Were the two to disagree, the announcement would be lost or a bare %1 printed.
        paragraphe(texte, e.fin ? QStringList{e.annonce} : QStringList{});

        const int nb_coups = int(e.coups.size()) * e.tours;
        const QString quand_apres =
            un_coup ? "Après le coup" : QString("Après %1 coups").arg(nb_coups);
        const QString avant =
            legende(un_coup ? "Avant le coup" : "Au départ", e.avant.tableau, qui, colonne);
        const QString apres = legende(quand_apres, e.apres.tableau, qui, colonne);
        // Named in order: the picture before the move first.
        const QString image_avant = image(imagePlateau(e.avant.tableau, qui, colonne), avant);
        // Each picture has a statement of its own because C++ does not fix which operand of a + is
        // evaluated first: made inside the sum below, the second picture could take the lower
        // number.
        const QString image_apres = image(imagePlateau(e.apres.tableau, qui, colonne), apres);
        // Two rows of three cells: picture, arrow, picture, then the captions. The empty cell
        // under the arrow keeps the second caption below its own picture.
        html_ += "<table cellspacing=\"6\"><tr><td valign=\"middle\">" + image_avant +
                 "</td><td valign=\"middle\">&#8594;</td><td valign=\"middle\">" + image_apres +
                 "</td></tr><tr><td>" + legendeHtml(avant) + "</td><td></td><td>" +
                 legendeHtml(apres) + "</td></tr></table>";
    }

    // At the body's size, the lines a little apart so that they never touch.
    static QString legendeHtml(const QString& texte) {
        return "<p style=\"line-height: 125%\">" + texte.toHtmlEscaped() + "</p>";
    }

    // The announcement, when the game ends, is left as %1 for the quotation.
    QString resultat(const texemple& e) const {
        const int nb_coups = int(e.coups.size()) * e.tours;
        // joueur makes the odd moves, the other player the even ones.
        const int dernier = nb_coups % 2 == 1 ? e.joueur : adversaire(e.joueur);
        QString texte;
        if (nb_coups == 1) {
            // What the move brought is the change in the player's own score: 5 before and 8 after
            // is told as 3 graines. After several moves the difference would cover more than one
            // of them, so nothing is said of it.
            const int gain = e.joueur == haut ? e.apres.score.score_haut - e.avant.score.score_haut
                                              : e.apres.score.score_bas - e.avant.score.score_bas;
            texte = gain > 0 ? QString("%1 ajoute %2 à ses prises.")
                                   .arg(nomJoueur(e.joueur, true), graines(gain))
                             : QString("Aucune graine n'est prise.");
        }
        if (!e.fin)
            return texte;
        // The ending is chosen by the number of moves, not by the example's subject: one move is
        // told as an emptied row, several as a repetition. An example that ends on an empty row
        // therefore has to be given as a single move. The second sentence has no leading space
        // because texte is still empty there.
        if (nb_coups == 1)
            texte +=
                QString(" C'est à %1 de jouer, et il n'a plus de graines : la partie s'arrête.")
                    .arg(nomJoueur(adversaire(dernier)));
        else
            texte += QString("Après %1 coups, les mêmes %2 plateaux se sont suivis %3 fois de "
                             "suite : la partie s'arrête.")
                         .arg(nb_coups)
                         .arg(e.coups.size())
                         .arg(e.tours);
        const tscores& f = e.scores_finaux;
        // The middle number is what was left on the player's own row, found as the final score
        // less the seeds taken: 25 taken and 28 at the end read "25 + 3 = 28".
        texte += QString(" Décompte : haut %1 + %2 = %3, bas %4 + %5 = %6 ; le jeu annonce ")
                     .arg(e.apres.score.score_haut)
                     .arg(f.score_haut - e.apres.score.score_haut)
                     .arg(f.score_haut)
                     .arg(e.apres.score.score_bas)
                     .arg(f.score_bas - e.apres.score.score_bas)
                     .arg(f.score_bas);
        // Added once the numbers are in. Inside the template above, a second %1 would have been
        // filled with haut's score.
        return texte + "%1";
    }
};

// Sets out the rules from the board to the final count. A section states its rule in words first
// and then calls exemples for its subject, so the pictures stand under the rule they show. The
// examples of a new tsujet value reach the page only through a call added here.
void reglesDuJeu(tredaction& r) {
    r.partie("Les règles");
    r.titre("Le plateau");
    r.paragraphe(
        "Le plateau a deux rangées de six trous. Haut joue avec la rangée du haut, bas avec la "
        "rangée du bas. Au début, chaque trou contient 4 graines : 48 en tout. Ici, les trous "
        "sont numérotés de 1 à 6 de gauche à droite, dans les deux rangées.");
    r.paragraphe(
        "À deux, bas joue le premier coup. Contre l'ordinateur, vous jouez bas et "
        "l'ordinateur joue haut ; la case à cocher %1 décide qui joue le premier coup. Les "
        "graines qu'un joueur prend comptent pour lui ; le but est d'en avoir plus que "
        "l'adversaire à la fin.",
        {"Commencer"});

    r.titre("Jouer un coup : les semailles");
    r.paragraphe(
        "À son tour, un joueur choisit un trou non vide de sa rangée, en prend toutes les "
        "graines et les sème une par une dans les trous suivants, en tournant dans le sens "
        "inverse des aiguilles d'une montre : bas sème vers la droite dans sa rangée, puis de "
        "droite à gauche dans celle de haut ; haut sème vers la gauche dans sa rangée, puis de "
        "gauche à droite dans celle de bas. Dans les images, le nombre rouge marque le trou "
        "joué.");
    // Of 12 seeds, eleven go to the other pits and the twelfth, passing over the emptied one,
    // falls in the first pit sown, which thus gets two.
    r.paragraphe("Avec 12 graines ou plus, les graines semées font le tour du plateau et sautent "
                 "le trou d'où elles viennent : ce trou reste vide.");
    r.exemples(tsujet::semailles);

    r.titre("Les prises");
    r.paragraphe(
        "Si la dernière graine tombe dans un trou de la rangée de l'adversaire et que ce trou "
        "contient alors 2 ou 3 graines, le joueur les prend. Il regarde ensuite le trou semé "
        "juste avant, dans la rangée de l'adversaire : s'il contient 2 ou 3 graines, il les prend "
        "aussi, puis le trou d'avant, et ainsi de suite. Il s'arrête au premier trou qui contient "
        "un autre nombre de graines, et ne sort jamais de la rangée de l'adversaire. Un coup dont "
        "la dernière graine tombe dans la rangée du joueur ne prend rien.");
    // A last pit holding 5 with a 2 just before it still gives the 2. At the far end of the
    // opponent's row the same pair gives nothing, as the last pit alone counts there.
    r.paragraphe(
        "On regarde les trous d'avant même quand le dernier trou n'est pas pris. Mais quand la "
        "dernière graine tombe dans le dernier trou de la rangée de l'adversaire sur le chemin "
        "des graines (le trou 6 de bas quand haut sème, le trou 1 de haut quand bas sème), seul "
        "ce trou peut être pris.");
    r.exemples(tsujet::prises);

    r.titre("Ne pas prendre toutes les graines de l'adversaire");
    // Say the opponent has two pits of 1 and the move adds a seed to each: taking 2 + 2 would
    // empty the row, so it goes back to 1 and 1, and the player counts the 2 seeds just sown.
    r.paragraphe(
        "Un coup qui prendrait toutes les graines de l'adversaire n'est permis que si le joueur "
        "ne peut rien jouer d'autre. S'il est joué, ce coup ne prend rien à l'adversaire : la "
        "rangée de l'adversaire retrouve les graines qu'elle avait avant le coup, et le joueur ne "
        "compte pour lui que les graines qu'il vient d'y semer.");
    r.exemples(tsujet::rangee_rendue);

    r.titre("Quand l'adversaire n'a plus de graines");
    r.paragraphe(
        "Si la rangée de l'adversaire est vide, le joueur doit lui donner des graines : seuls "
        "les coups qui sèment au moins une graine dans la rangée de l'adversaire sont permis. Si "
        "aucun coup ne le peut, tous les trous non vides sont permis.");
    r.exemples(tsujet::adversaire_sans_graines);

    r.titre("La fin de la partie");
    r.paragraphe("La partie s'arrête quand le joueur dont c'est le tour n'a plus aucune graine "
                 "dans sa rangée.");
    r.exemples(tsujet::fin_rangee_vide);
    // A cycle of 2 boards ends the game after 6 moves, one of 12 boards after 36. The message is a
    // literal here, not read from the window that shows it, so a new wording there has to be
    // copied.
    r.paragraphe(
        "Elle s'arrête aussi quand les mêmes coups se reproduisent : quand la même suite de "
        "plateaux (de 2 à 12 plateaux, un après chaque coup) vient de se produire trois fois de "
        "suite. Le jeu le dit par le message %1",
        {"Le jeu va se terminer car les mêmes coups se reproduisent !"});
    r.exemples(tsujet::fin_repetition);

    r.titre("Le décompte");
    r.paragraphe(
        "À la fin, chaque joueur ajoute à ses prises les graines qui restent dans sa propre "
        "rangée. Celui qui a le plus de graines a gagné ; s'ils en ont autant, il y a égalité. "
        "Le jeu annonce %1, %2 ou %3",
        {"Haut a gagné !", "Bas a gagné !", "Egalité !"});
}

// Tells how to use the program, from starting a game to the tables of commands. Depths,
// percentages, thresholds and shortcuts are written out in the prose and not read from the
// settings or menus, so a change to one of those has to be made here too.
void jouerAvecGrenalo(tredaction& r) {
    r.partie("Jouer avec Grenalo");
    r.titre("Commencer une partie");
    r.paragraphe(
        "La fenêtre de départ a deux boutons : %1, pour jouer à deux sur le même écran, et %2. "
        "Contre l'ordinateur, trois réglages comptent :",
        {"Jeu humain contre humain", "Jeu humain contre ordinateur"});
    r.paragraphe(
        "<b>Profondeur</b> (de 0 à 20, 8 au départ) : le nombre de coups que l'ordinateur "
        "imagine, les vôtres et les siens, après chacun de ses coups possibles, avant de choisir. "
        "Plus elle est grande, mieux il joue, et plus il réfléchit longtemps. Elle règle aussi, "
        "même à deux, la profondeur du conseil, de l'analyse, de la revue et de la "
        "démonstration.");
    // A percent sign with no digit after it is not a marker for arg, so "100 %" would stand
    // unchanged even in a paragraph that has quotations.
    r.paragraphe(
        "<b>Difficulté</b> (de 0 à 100 %) : à 100 %, l'ordinateur joue toujours un de ses "
        "meilleurs coups. Plus bas, il joue parfois un coup de second choix : à 25 %, une fois "
        "sur deux ; à 0 %, chaque fois qu'il en a un. Ce coup est un de ceux qui ont la deuxième "
        "valeur de son calcul, juste au-dessous de la meilleure, et il peut être bien moins "
        "bon.");
    r.paragraphe(
        "<b>Commencer</b> : cochée, vous jouez le premier coup ; décochée, l'ordinateur joue le "
        "premier dès que la fenêtre du plateau s'ouvre. Son premier coup n'est pas marqué en "
        "rouge et ne peut pas être annulé. À deux, bas commence toujours.");

    r.titre("Jouer dans la fenêtre du plateau");
    r.paragraphe(
        "Pour jouer, cliquez sur un trou de votre rangée, ou appuyez sur sa touche : 1 à 6 de "
        "gauche à droite, sur la rangée des chiffres (aussi sur un clavier français) ou sur le "
        "pavé numérique. Si le coup n'est pas permis (un clic hors des trous, un trou de "
        "l'adversaire, un trou vide ou un coup que les règles interdisent), le jeu affiche %1 et "
        "rien ne change.",
        {"Vous ne pouvez pas jouer là !"});
    r.paragraphe(
        "Le nombre rouge marque le trou d'où part le dernier coup. Au-dessus du plateau, %1 ou "
        "%2 dit qui doit jouer, et le score, par exemple %3, compte les graines prises par "
        "chacun. Contre l'ordinateur, après votre coup, l'ordinateur réfléchit (le pointeur de "
        "la souris montre qu'il est occupé) ; pendant ce temps, un clic sur le plateau ne joue "
        "rien.",
        {"C'est à bas de jouer !", "C'est à haut de jouer !", "Score : haut : 0, bas : 0"});

    r.titre("L'analyse");
    r.paragraphe(
        "Avec la commande %1, une bande sous le plateau donne, quand c'est à une personne de "
        "jouer, une valeur pour chacun de ses trous, à la profondeur de la partie. Une valeur est "
        "l'avance en graines du joueur qui doit jouer, au bout de la suite de coups examinée, si "
        "chacun joue au mieux : +2 veut dire deux graines de plus que l'adversaire, \u22123 trois "
        "de moins. Si la partie s'arrête dans cette suite, parce que le joueur dont c'est le tour "
        "n'a plus de graines, chacun ajoute à ses prises les graines de sa rangée, comme à la fin "
        "d'une partie, et la valeur est l'écart final ; la ligne le dit alors, par exemple %2. "
        "Sinon, les graines encore sur le plateau ne sont pas comptées : un joueur en retard à ce "
        "moment peut encore gagner, parce que la partie continue au-delà.",
        {"Analyse", "fin de partie : +6"});
    r.paragraphe(
        "%1 marque un trou sans graine, %2 un coup que les règles excluent. Les meilleurs coups "
        "sont marqués %3, et la ligne donne la suite de coups à laquelle mène le premier d'entre "
        "eux. L'analyse, le conseil et la revue ne tiennent pas compte des répétitions de coups.",
        {"vide", "interdit", "meilleur"});

    r.titre("La revue");
    // At depth 8, a move by bas is followed by 8 more and the line ends on bas; a move by haut is
    // followed by 7 and ends on bas as well. With 8 for both, haut's lines would end on haut, and
    // seeds taken by that extra move would upset the comparison.
    r.paragraphe(
        "À la fin d'une partie, ou pendant, la commande %1 compare chaque coup joué, ceux de "
        "l'ordinateur et son ouverture compris, au meilleur coup que son joueur avait, avec les "
        "valeurs de l'analyse, pour le joueur qui a joué. Les coups de bas sont examinés à la "
        "profondeur de la partie et ceux de haut un coup moins loin, pour que toutes les suites "
        "examinées s'arrêtent après un coup du même joueur et que les valeurs d'un coup au suivant "
        "se comparent. La perte d'un coup est la différence entre la meilleure valeur et celle du "
        "coup joué, 0 quand le coup joué est l'un des meilleurs : une perte de 3 veut dire "
        "qu'avec le meilleur coup, le joueur aurait eu 3 graines de plus au bout des coups "
        "examinés. Une perte ne voit pas plus loin que la profondeur de la revue. Une barre montre "
        "l'avancement, par exemple %2, et le bouton %3 l'interrompt sans perdre les coups déjà "
        "revus. Quand la partie continue, seuls les nouveaux coups sont revus.",
        {"Revoir la partie", "Revue : 23 coups sur 61", "Arrêter"});
    r.paragraphe(
        "Dans l'historique des coups, la colonne %1 donne la perte de chaque coup et la colonne %2 "
        "sa marque : %3 pour une perte d'une ou deux graines (une imprécision), %4 de trois à cinq "
        "graines (une erreur, souvent une prise laissée), %5 de six graines ou plus (une gaffe). "
        "Un coup qui fait passer son joueur d'une avance ou d'une égalité à un retard, ou d'une "
        "avance à une égalité, est marqué au moins %4, même pour une perte plus petite. Dès qu'un "
        "joueur a pris plus de 24 graines, l'issue est acquise (la partie est décidée) : un coup "
        "joué ensuite est marqué au plus %3, même pour une perte plus grande.",
        {"Perte", "Marque", "?!", "?", "??"});
    r.paragraphe(
        "La bulle d'une ligne donne le meilleur coup et sa valeur, puis le coup joué et la sienne. "
        "La courbe montre la valeur de la position après chaque coup, pour bas : au-dessus de "
        "zéro, bas mène ; celle d'une partie finie s'achève sur son résultat. Les erreurs et les "
        "gaffes (%1, %2) y sont marquées en rouge, le coup affiché en bleu, et un clic sur un "
        "point ramène la partie à ce coup. Le bilan donne pour chaque joueur le nombre de fois où "
        "il a joué l'un des meilleurs coups et sa perte totale.",
        {"?", "??"});
    r.paragraphe(
        "Une partie finie peut être revue : le plateau montre la position après le dernier coup, "
        "avant que les graines restantes soient ramassées, une ligne sous le plateau donne le "
        "résultat, et l'historique des coups permet d'aller et venir ; un clic sur le plateau ne "
        "joue rien.");

    r.titre("La bibliothèque des parties");
    r.paragraphe(
        "Toutes les parties finies, jamais les démonstrations, sont rangées dans la bibliothèque "
        "des parties, le fichier bibliotheque.sqlite du dossier ~/.local/share/grenalo/, avec les "
        "parties interrompues, gardées après chaque coup ; la fin d'une partie la fait passer des "
        "unes aux autres d'un seul coup. %1, dans "
        "le menu Partie de la fenêtre de départ, les montre de la plus récente à la plus "
        "ancienne, avec leur date, leur mode, leur profondeur, leur difficulté, qui a commencé, "
        "leur résultat et leur score final, leur nombre de coups et, une fois la partie revue, la "
        "part des meilleurs coups et la perte par coup de chaque joueur ; un clic sur un titre "
        "trie la table, les listes Mode et Profondeur la filtrent, un double clic ou Entrée ouvre "
        "une partie pour la revoir, Suppr supprime les parties choisies après une question. Grenalo revoit de lui-même chaque partie rangée, à sa "
        "profondeur, une partie à la fois et seulement quand l'ordinateur ne réfléchit pas : la "
        "revue attend dès qu'un coup de l'ordinateur, un conseil, l'analyse, %2 ou la recherche "
        "d'un exercice commence, et reprend ensuite. Quand la bibliothèque ne peut pas prendre "
        "une partie (un disque plein, un fichier d'une version plus récente de Grenalo ou qui "
        "contient autre chose que ses tables), la "
        "partie attend dans un fichier à côté d'elle ; Grenalo la range dans « Mes parties » au "
        "premier démarrage où la bibliothèque peut la recevoir. Une bibliothèque abîmée est mise "
        "de côté et une nouvelle commencée ; chaque partie, finie ou interrompue, qui peut encore "
        "y être lue est écrite en fichier dans un dossier à côté d'elle, que Grenalo nomme : "
        "Ouvrir une partie… les ouvre une à une. Pour sauvegarder la bibliothèque, parties "
        "interrompues comprises, copiez bibliotheque.sqlite quand Grenalo est fermé.",
        {"Mes parties…", "Revoir la partie"});

    r.titre("Progrès et exercices");
    r.paragraphe(
        "La commande %1 compte, pour les parties contre l'ordinateur, à chaque profondeur, les "
        "parties jouées, gagnées, à égalité et perdues. Sa courbe montre, partie après partie, la "
        "perte par coup que la revue a trouvée dans vos coups de chaque partie, et sa moyenne "
        "glissante sur cinq parties, à une seule profondeur à la fois, choisie dans la fenêtre, la "
        "difficulté de ces parties écrite à côté : une perte à une profondeur ne se compare pas à "
        "une perte à une autre. Plus la courbe descend, moins vos coups perdent de graines.",
        {"Progrès…"});
    r.paragraphe(
        "La commande %1 reprend les positions de vos parties revues contre l'ordinateur où votre "
        "coup est marqué %2 ou %3. Le plateau montre la position telle qu'elle était, à vous "
        "(bas) de jouer ; un clic ou une touche de 1 à 6 joue un trou. Grenalo dit si c'est l'un "
        "des meilleurs coups et donne la valeur du coup joué et celle du meilleur, comme la revue "
        "les compte ; un trou que la revue n'a pas évalué est cherché à la profondeur de la "
        "partie (une fraction de seconde à la profondeur 20), et %4 montre la suite des meilleurs "
        "coups.",
        {"Exercices…", "?", "??", "Meilleure suite"});
    // Solved each time on the day it is due, an exercise comes back on days 1, 3, 7, 15, 31 and 63
    // after the first answer, then every 32 days. A miss on day 15 brings it back that same day
    // and starts the intervals again at 1.
    r.paragraphe(
        "Les exercices suivent un calendrier à six boîtes : un exercice nouveau est à faire tout "
        "de suite ; réussi, il revient 1, 2, 4, 8, 16 puis 32 jours plus tard, ensuite tous les 32 "
        "jours, à chaque réussite l'intervalle suivant ; manqué, il retourne à la première boîte "
        "et revient le jour même, "
        "après les autres. Seule la première réponse compte ; d'autres trous peuvent ensuite être "
        "essayés pour leur valeur. %1 passe un exercice sans y répondre : il reste à faire, et la "
        "fenêtre dit à la fin combien restent aujourd'hui. La fenêtre de départ dit combien "
        "d'exercices sont à faire aujourd'hui. Les exercices et leur calendrier sont gardés dans "
        "la bibliothèque des "
        "parties.",
        {"Exercice suivant"});

    r.titre("Les commandes");
    r.paragraphe("Dans la fenêtre du plateau :");
    // Each entry gives menu, command, shortcut and effect, in the order of tentreeMenu's fields.
    // All four are plain strings, so two exchanged by mistake would still compile and show in the
    // wrong columns. An empty shortcut leaves its cell blank.
    r.commandes({
        {"Partie", "Nouvelle partie", "Ctrl+N",
         "Recommence une partie, dans le même mode et avec les mêmes réglages."},
        {"Partie", "Ouvrir une partie…", "Ctrl+O",
         "Ouvre une partie enregistrée dans un fichier .grenalo."},
        {"Partie", "Enregistrer la partie…", "Ctrl+S",
         "Enregistre la partie, en cours ou finie, dans un fichier .grenalo."},
        {"Partie", "Annuler le coup", "Ctrl+Z",
         "Annule le dernier coup à deux ; contre l'ordinateur, revient à votre tour "
         "précédent."},
        {"Partie", "Rétablir le coup", "Ctrl+Maj+Z", "Rejoue le coup annulé."},
        {"Partie", "Conseil", "H",
         "Entoure en bleu votre meilleur coup, à la profondeur de la partie et avec les valeurs "
         "de l'analyse (voir L'analyse) ; Échap l'efface."},
        {"Partie", "Fermer", "Ctrl+W",
         "Revient à la fenêtre de départ ; la partie en cours est gardée."},
        {"Partie", "Quitter", "Ctrl+Q", "Ferme Grenalo ; la partie en cours est gardée."},
        {"Affichage", "Historique des coups", "Ctrl+L",
         "Ouvre une fenêtre qui liste tous les coups de la partie ; choisir une ligne ramène la "
         "partie à ce coup, en arrière ou en avant. Contre l'ordinateur, seules les lignes où "
         "c'est à vous de jouer peuvent être choisies. Les touches 1 à 6 y jouent aussi."},
        {"Affichage", "Analyse", "A",
         "Montre ou cache sous le plateau la valeur de chaque coup de la personne qui doit jouer, "
         "les meilleurs coups et la suite de coups à laquelle mène le premier d'entre eux (voir "
         "L'analyse)."},
        {"Affichage", "Revoir la partie", "R",
         "Ouvre l'historique des coups et y compare chaque coup joué jusqu'ici au meilleur coup."},
        {"Affichage", "Semailles animées", "",
         "Montre chaque coup joué, le vôtre, celui de l'ordinateur ou d'une démonstration, "
         "graine par graine : le trou vidé, chaque trou qui reçoit une graine entouré de vert, "
         "puis chaque prise entourée d'orange, la rangée rendue quand le coup aurait pris toutes "
         "les graines de l'adversaire, et le score en dernier. Un clic ou une touche finit "
         "aussitôt "
         "le coup montré, sans jouer. Le choix est gardé d'une fois sur l'autre."},
        {"Affichage", "Revoir le coup", "Espace",
         "Montre de nouveau lentement le dernier coup joué (dans une revue, le coup du plateau), "
         "puis laisse le plateau tel qu'il était."},
        {"Aide", "Règles du jeu", "F1", "Ouvre cette fenêtre."},
        {"Aide", "À propos de Grenalo", "", "Montre la version du jeu et sa licence."},
    });
    r.paragraphe("Dans la fenêtre de départ :");
    r.commandes({
        {"Partie", "Reprendre la partie", "",
         "Reprend la dernière partie quittée sans être finie, sinon la plus récente des parties "
         "interrompues, même après un arrêt brutal du programme. Tant qu'une partie peut être "
         "reprise, un bouton à droite de la barre des menus fait de même."},
        {"Partie", "Parties interrompues…", "",
         "Liste les parties commencées et non terminées, la plus récente d'abord, pour en "
         "reprendre "
         "une ou en supprimer plusieurs à la fois. Chaque partie est gardée à part dès son "
         "premier coup : une nouvelle partie n'en efface aucune, et une partie ouverte depuis un "
         "fichier n'y entre qu'une fois jouée. Une partie en cours dans un autre Grenalo ouvert "
         "n'y figure pas."},
        {"Partie", "Revoir la dernière partie", "",
         "Montre la dernière partie finie dans ce Grenalo (hors démonstration), sinon la plus "
         "récente de la bibliothèque des parties, même après la fermeture de Grenalo, pour la "
         "revoir coup par coup."},
        {"Partie", "Mes parties…", "",
         "Liste les parties finies de la bibliothèque, la plus récente d'abord, pour en revoir "
         "une, l'enregistrer dans un fichier ou en supprimer plusieurs à la fois (voir La "
         "bibliothèque des parties)."},
        {"Partie", "Progrès…", "",
         "Compte vos parties contre l'ordinateur à chaque profondeur et montre la courbe de votre "
         "perte par coup (voir Progrès et exercices)."},
        {"Partie", "Exercices…", "",
         "Propose les positions de vos parties où votre coup était une erreur ou une gaffe, à "
         "rejouer (voir Progrès et exercices)."},
        {"Partie", "Ouvrir une partie…", "Ctrl+O",
         "Ouvre une partie enregistrée dans un fichier .grenalo ; une partie finie s'ouvre pour "
         "être revue."},
        {"Partie", "Démonstration", "",
         "Lance une partie où l'ordinateur joue des deux côtés ; un clic, une touche ou la "
         "fermeture de la fenêtre l'arrête."},
        {"Partie", "Quitter", "Ctrl+Q", "Ferme Grenalo."},
        {"Aide", "Règles du jeu", "F1", "Ouvre cette fenêtre."},
        {"Aide", "À propos de Grenalo", "", "Montre la version du jeu et sa licence."},
    });
}

// The tredaction ends with this call, but nothing is lost: the text is returned by value and the
// pictures are already in the document.
QString rediger(QTextDocument& document) {
    tredaction r(document);
    reglesDuJeu(r);
    jouerAvecGrenalo(r);
    return r.html();
}

} // namespace

tfenetreRegles::tfenetreRegles(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Règles du jeu");
    setFont(policeTahoma(13));
    resize(760, 620);

    texte = new QTextBrowser(this);
    // Keeps the browser on this page: otherwise a link that was clicked would load its target in
    // place of the rules.
    texte->setOpenLinks(false);
    // The argument is evaluated before setHtml runs, so the pictures are in the document by the
    // time the img tags that name them are read.
    texte->setHtml(rediger(*texte->document()));

    auto* boutons = new QDialogButtonBox(this);
    QPushButton* fermer = boutons->addButton("Fermer", QDialogButtonBox::RejectRole);
    fermer->setIcon({});
    // Rejecting hides the dialog, and nothing here asks for its deletion on close, so
    // montrerRegles finds it again with its page already written.
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* mise_en_page = new QVBoxLayout(this);
    mise_en_page->addWidget(texte);
    mise_en_page->addWidget(boutons);
}

void montrerRegles(QWidget* parent) {
    tfenetreRegles* fenetre = nullptr;
    // Hidden windows are in this list too, so a rules window closed earlier is found by its class
    // and its page is not built a second time.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<tfenetreRegles*>(w))
            fenetre = f;
    // A visible window keeps its parent, since setParent would hide it. The flags are passed again
    // because setParent without them would turn the dialog into a child drawn inside the other
    // window.
    if (!fenetre)
        fenetre = new tfenetreRegles(parent);
    else if (!fenetre->isVisible() && fenetre->parentWidget() != parent)
        // Closed, it goes with the window it is opened over now, and stays above that one.
        fenetre->setParent(parent, fenetre->windowFlags());
    // Clears the minimised bit alone, so a window that was maximised comes back maximised. Without
    // this, show would leave a minimised window minimised.
    fenetre->setWindowState(fenetre->windowState() & ~Qt::WindowMinimized);
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}
