/*
 * Decides, value by value, whether the program's own comparisons agree with the engine's under any
 * character set and collation. A text is judged by two readings: as stored less its trailing
 * blanks, and the loose reading of TextoSemCaixaNemAcento. Certainty is claimed only where both
 * readings agree and the characters are digits, capitals or Latin-1 letters. CompararComoOBanco
 * yields a sortable order plus a certainty flag. CodigosDaLeitura keeps state across one column's
 * cells, and AgrupaComoOBanco and the ValorComparavel functions apply the same rules to whole row
 * sets and sort keys.
 */
#include "db/ComoOBanco.h"

#include "common/uUtil.h"
#include "db/RowSet.h"

#include <QDateTime>

#include <algorithm>

namespace {

// The enumerators' order is the order between classes; Nulo comes first, so NULL sorts before any
// value.
enum class Classe { Nulo, Inteiro, Flutuante, Data, Texto, Outra };

Classe classeDe(const QVariant &v)
{
    if (v.isNull())
        return Classe::Nulo;
    switch (v.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Classe::Inteiro;
    case QMetaType::Double:
    case QMetaType::Float:
        return Classe::Flutuante;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return Classe::Data;
    case QMetaType::QString:
        return Classe::Texto;
    default:
        return Classe::Outra;
    }
}

// Needs only operator<, so it serves enums, pairs and numbers alike.
template <typename T> int comparar(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A timestamp by its date and its time of day as stored, never through the local clock (a time that
// a change of daylight saving skips would move).
std::pair<qint64, int> camposDe(const QVariant &v)
{
    // A date gives time 0 and a time gives day 0, so a date and a timestamp at its midnight
    // compare equal; callers mark mixed types as uncertain.
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return {v.toDate().toJulianDay(), 0};
    case QMetaType::QTime:
        return {0, v.toTime().msecsSinceStartOfDay()};
    default: {
        const QDateTime d = v.toDateTime();
        return {d.date().toJulianDay(), d.time().msecsSinceStartOfDay()};
    }
    }
}

OrdemDoBanco compararTextos(const QString &a, const QString &b)
{
    // QString::compare compares UTF-16 code units, case and accents included.
    const int c = a.compare(b);
    if (c == 0)
        return {0, true};
    // Digits and capitals sort above the blank in every collation, so the plain comparison is the
    // engine's wherever the texts differ before their trailing blanks.
    const QString semBrancosA = SemBrancosFinais(a);
    const QString semBrancosB = SemBrancosFinais(b);
    // "AB" and "AB  " tie in the engine, so c is kept only as a sort order and marked uncertain.
    if (semBrancosA == semBrancosB)
        return {c, false};
    if (SoDigitosEMaiusculas(semBrancosA) && SoDigitosEMaiusculas(semBrancosB))
        return {c, true};
    // A blank inside the text, a sign or any other character is placed differently by each
    // collation.
    if (!SoLetrasEDigitos(semBrancosA) || !SoLetrasEDigitos(semBrancosB))
        return {c, false};
    // Sure only when the loose reading differs and points the same way: "abc" against "ABD" gives
    // c > 0 ('a' above 'A') but a loose result below zero, so the pair is uncertain.
    const int solta = TextoSemCaixaNemAcento(semBrancosA).compare(TextoSemCaixaNemAcento(semBrancosB));
    return {c, solta != 0 && (solta < 0) == (c < 0)};
}

} // namespace

QString SemBrancosFinais(const QString &texto)
{
    // Only U+0020 counts as padding; tabs and other blanks stay.
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return fim == texto.size() ? texto : texto.left(fim);
}

bool SoDigitosEMaiusculas(const QString &texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        // all_of is true on an empty text, so an empty code counts as digits and capitals.
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    });
}

OrdemDoBanco CompararComoOBanco(const QVariant &a, const QVariant &b)
{
    const Classe classeA = classeDe(a);
    const Classe classeB = classeDe(b);
    // Mixed classes are ordered by class, e.g. integer 2 before double 2.5; that order is sure
    // only when one side is NULL.
    if (classeA != classeB)
        return {comparar(classeA, classeB), classeA == Classe::Nulo || classeB == Classe::Nulo};
    switch (classeA) {
    case Classe::Nulo:
        return {0, true};
    case Classe::Inteiro:
        return {comparar(a.toLongLong(), b.toLongLong()), true};
    case Classe::Flutuante:
        // A Float and a Double are ordered by value but not marked sure.
        return {comparar(a.toDouble(), b.toDouble()), a.metaType() == b.metaType()};
    case Classe::Data:
        return {comparar(camposDe(a), camposDe(b)), a.metaType() == b.metaType()};
    case Classe::Texto:
        return compararTextos(a.toString(), b.toString());
    case Classe::Outra:
        break;
    }
    // Values of other types all tie; the tie is sure only when MesmoValor finds them the same.
    return {0, MesmoValor(a, b)};
}

bool MesmoValor(const QVariant &a, const QVariant &b)
{
    // NULL is the same only as NULL.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.metaType() != b.metaType())
        return false;
    // Timestamps are compared by their calendar fields, as in camposDe, rather than through
    // QVariant equality.
    if (classeDe(a) == Classe::Data)
        return camposDe(a) == camposDe(b);
    return a == b;
}

QString TextoSemCaixaNemAcento(const QString &texto)
{
    QString sem;
    // Decomposition splits an accented letter into its base letter and combining marks, which are
    // dropped: "Ação " gives "ACAO".
    for (const QChar c : SemBrancosFinais(texto).normalized(QString::NormalizationForm_D))
        if (!c.isMark())
            sem += c;
    return sem.toUpper();
}

bool SoLetrasEDigitos(const QString &texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        // The range 0xC0 to 0xFF is Latin-1's letters, less × (0xD7) and ÷ (0xF7).
        return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
               (u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7);
    });
}

bool CodigosDaLeitura::anotar(const QString &codigo)
{
    // A digit-and-capital code is its own loose reading; it clashes only with an earlier code of
    // other letters that has that reading, e.g. "b2" noted before "B2".
    if (SoDigitosEMaiusculas(codigo)) {
        if (m_porLeituraSolta.contains(codigo))
            return false;
        m_simples.insert(codigo);
        return true;
    }
    // A refused code is not noted, so it does not affect later codes.
    if (!SoLetrasEDigitos(codigo))
        return false;
    const QString solto = TextoSemCaixaNemAcento(codigo);
    if (m_simples.contains(solto))
        return false;
    const auto achado = m_porLeituraSolta.constFind(solto);
    // The same mixed code again is accepted; a different one with the same loose reading is
    // refused ("B2" is refused after "b2", but "b2" is accepted again).
    if (achado != m_porLeituraSolta.constEnd())
        return *achado == codigo;
    m_porLeituraSolta.insert(solto, codigo);
    return true;
}

namespace {

// Texts of letters and digits that group and order alike under every collation: no two the same
// without accents and case, and the same order with and without them.
bool MesmosGruposEmTodaColacao(QStringList textos)
{
    QHash<QString, QString> porLeituraSolta;
    for (const QString &texto : std::as_const(textos)) {
        const QString solta = TextoSemCaixaNemAcento(texto);
        const auto achado = porLeituraSolta.constFind(solta);
        // Two distinct texts with one loose reading could share a group under a case- or
        // accent-blind collation.
        if (achado != porLeituraSolta.constEnd() && *achado != texto)
            return false;
        porLeituraSolta.insert(solta, texto);
    }
    // After sorting as stored and deduplicating, each neighbour must also rise strictly in the
    // loose reading: "Z" before "a" as stored, but "Z" after "A" loosely, fails.
    std::sort(textos.begin(), textos.end());
    textos.erase(std::unique(textos.begin(), textos.end()), textos.end());
    for (qsizetype i = 1; i < textos.size(); ++i)
        if (TextoSemCaixaNemAcento(textos[i - 1]).compare(TextoSemCaixaNemAcento(textos[i])) >= 0)
            return false;
    return true;
}

} // namespace

bool AgrupaComoOBanco(const RowSet &tabela, const QStringList &colunas)
{
    for (const QString &nome : colunas) {
        const int c = tabela.indiceCampoObrigatorio(nome);
        // A column not declared as text is left to the engine.
        if (tabela.tipoCampo(c).id() != QMetaType::QString)
            return false;
        QSet<QString> textos;
        bool comLetrasSoltas = false;
        for (int l = 0; l < tabela.quantidadeLinhas(); ++l) {
            // Texts repeated down a column are one kept cell: each is looked at once per run.
            if (l > 0 && tabela.mesmaCelula(l - 1, l, c))
                continue;
            const QVariant valor = tabela.valorEm(l, c);
            if (valor.isNull())
                return false;
            // The text keeps its trailing blanks, so "AB " fails both character tests below and
            // sends the rows to the engine.
            const QString texto = valor.toString();
            textos.insert(texto);
            if (SoDigitosEMaiusculas(texto))
                continue;
            if (!SoLetrasEDigitos(texto))
                return false;
            comLetrasSoltas = true;
        }
        // Only texts with lower-case or accented letters can group or order otherwise; they are
        // compared with the plain ones too.
        if (comLetrasSoltas && !MesmosGruposEmTodaColacao(textos.values()))
            return false;
    }
    return true;
}

IgualdadeAoLiteral CompararComLiteral(const QString &codigo, QLatin1StringView literal)
{
    // The code is compared untrimmed, while the loose reading trims it: "AB " and "ab" against
    // "AB" both give Incerta.
    if (codigo == literal)
        return IgualdadeAoLiteral::Igual;
    return TextoSemCaixaNemAcento(codigo) == literal ? IgualdadeAoLiteral::Incerta
                                                     : IgualdadeAoLiteral::Diferente;
}

std::optional<ValorComparavel> ComparavelComoOBanco(const QVariant &valor)
{
    // Nulo is the first enumerator, so CompararValores puts NULL first.
    if (valor.isNull())
        return ValorComparavel{ValorComparavel::Nulo, 0, QString(), QString()};
    switch (valor.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return ValorComparavel{ValorComparavel::Numero, valor.toLongLong(), QString(), QString()};
    case QMetaType::QString: {
        // Trailing blanks go before the checks; a digit-and-capital text is its own loose reading,
        // so both fields hold it.
        const QString texto = SemBrancosFinais(valor.toString());
        if (SoDigitosEMaiusculas(texto))
            return ValorComparavel{ValorComparavel::Texto, 0, texto, texto};
        if (SoLetrasEDigitos(texto))
            return ValorComparavel{ValorComparavel::Texto, 0, texto, TextoSemCaixaNemAcento(texto)};
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

int CompararValores(const ValorComparavel &a, const ValorComparavel &b, bool semCaixa)
{
    if (a.tipo != b.tipo)
        return a.tipo < b.tipo ? -1 : 1;
    if (a.tipo == ValorComparavel::Numero)
        return a.numero < b.numero ? -1 : (a.numero > b.numero ? 1 : 0);
    return semCaixa ? a.semCaixa.compare(b.semCaixa) : a.texto.compare(b.texto);
}

int CompararChaves(const ChaveComparavel &a, const ChaveComparavel &b, bool semCaixa)
{
    // Both keys are read up to a's length, so they must be equally long, one value per sorted
    // column.
    for (size_t i = 0; i < a.size(); ++i)
        if (const int c = CompararValores(a[i], b[i], semCaixa))
            return c;
    return 0;
}

int OrdemDasChaves(const ChaveComparavel &a, const ChaveComparavel &b)
{
    // The loose reading decides first and the stored one breaks its ties: "B2" and "b2" end up
    // adjacent, with "B2" first.
    const int solta = CompararChaves(a, b, true);
    return solta != 0 ? solta : CompararChaves(a, b, false);
}

bool VizinhosNaMesmaOrdem(const ChaveComparavel &a, const ChaveComparavel &b)
{
    const int solta = CompararChaves(a, b, true);
    const int guardada = CompararChaves(a, b, false);
    // Neighbours must tie in both readings or point the same way in both; "B2" and "b2" tie only
    // loosely, so they fail.
    return solta == 0 ? guardada == 0 : (solta < 0) == (guardada < 0);
}

CodigoDaCelula LerCodigoComoOBanco(const RowSet &linha, const QString &campo, CodigosDaLeitura &daColuna,
                                   QString &codigo)
{
    const QVariant valor = linha.valor(campo);
    // NULL is checked before the type, so a NULL cell in a column of any type is Nulo.
    if (valor.isNull())
        return CodigoDaCelula::Nulo;
    // The declared field type decides, not the cell's value; codigo is set only for text cells.
    if (linha.tipoCampo(linha.indiceCampo(campo)).id() != QMetaType::QString)
        return CodigoDaCelula::Incerto;
    codigo = SemBrancosFinais(valor.toString());
    // anotar both decides and records, so the verdict on a cell depends on the codes of that
    // column read before it.
    return daColuna.anotar(codigo) ? CodigoDaCelula::Comparavel : CodigoDaCelula::Incerto;
}
