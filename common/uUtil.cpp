/*
 * Holds the month tables and small conversions between month codes, letters, numbers and texts,
 * plus the CNPJ mask, the event-code conversion and integer parsing. The competence lookups share
 * primeiroMesContido, which searches an upper-cased text for each candidate in month order.
 * Lookups that find no month return an empty string, while text-to-integer parsing raises a Falha
 * naming the text.
 */
#include "common/uUtil.h"

#include "common/Falha.h"
#include "common/Operador.h"

#include <algorithm>

const QStringList ArrayMesNumero = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                    "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const QStringList ArrayMesLetra = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
const QStringList &MESES = ArrayMesNumero;
const QStringList NomesMesLegenda = {
    QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
    QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
    QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
    QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
const QStringList NomesMesFolha = {
    QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
    QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
    QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
    QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
const QStringList PrefixosComplementar = {"AC", "BC", "CC", "DC", "EC", "FC",
                                          "GC", "HC", "IC", "JC", "KC", "LC"};

namespace {

QString doisDigitos(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// Index (0-based) of the first candidate, in month order, found anywhere in the upper-cased text.
int primeiroMesContido(const QString &texto, const QStringList &candidatos)
{
    // The candidate order decides, not the place in the text: JANFEV gives 0 and FEVEREIRO gives
    // 1.
    const QString maiusculo = MaiusculasAscii(texto);
    for (int i = 0; i < candidatos.size(); ++i)
        if (maiusculo.contains(candidatos[i]))
            return i;
    return -1;
}

[[noreturn]] void erroConversao(const QString &texto)
{
    throw Falha(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
}

} // namespace

QString MaiusculasAscii(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

QString RetornaCompetenciaSelecionada(const QString &pTexto)
{
    const int i = primeiroMesContido(pTexto, ArrayMesNumero);
    return i < 0 ? QString() : ArrayMesNumero[i];
}

QString RetornaNumeroCompetenciaSelecionada(const QString &pTexto)
{
    // Takes the first two characters as they are, with no check.
    return pTexto.left(2);
}

QString RetornaNumeroMesCompetencia(const QString &pCompetencia)
{
    const int i = primeiroMesContido(pCompetencia, ArrayMesNumero);
    return i < 0 ? QString() : doisDigitos(i + 1);
}

QString retornaCompetenciaDeAcordoComTovrin(const QString &pCompetencia)
{
    const int mes = TextoParaInteiro(pCompetencia.left(2));
    if (mes < 1 || mes > 12)
        return QString();
    // Accepts only a month 01 to 12 in the first two characters, so "03..." gives 123. A month
    // outside that range gives an empty string, and a prefix that is not a number raises a Falha.
    return QString::number(120 + mes);
}

QString RetornaCompetenciaTexto(const QString &pTexto)
{
    const int i = primeiroMesContido(pTexto, PrefixosComplementar);
    return i < 0 ? QString() : NomesMesFolha[i];
}

QString RetornaCompetenciaNumero(const QString &pTexto)
{
    const int i = primeiroMesContido(pTexto, PrefixosComplementar);
    return i < 0 ? QString() : doisDigitos(i + 1);
}

QString FormataCNPJ(const QString &pCNPJ)
{
    if (pCNPJ.isEmpty())
        return QString();
    return pCNPJ.mid(0, 2) + '.' + pCNPJ.mid(2, 3) + '.' + pCNPJ.mid(5, 3) + '/' + pCNPJ.mid(8, 4) + '-' +
           pCNPJ.mid(12, 2);
}

qint64 StrIntTov(const QString &pValor)
{
    // Keeps only the digits, so signs and separators vanish: "-1.234,56" gives 123456. A text with
    // no digit gives 0, and more digits than a qint64 holds raise a Falha.
    QString digitos;
    for (QChar c : pValor)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    if (digitos.isEmpty())
        return 0;
    return TextoParaInteiro64(digitos);
}

QString CalculaCodigo_ItemRemuneratorio(const QString &pCodigo)
{
    // Only two-character codes are converted; anything else yields an empty string.
    if (pCodigo.size() != 2)
        return QString();
    QString codigo = pCodigo;
    if (codigo == QLatin1String("YA"))
        codigo = QStringLiteral("K8");
    else if (codigo == QLatin1String("YB"))
        codigo = QStringLiteral("K9");
    else if (codigo == QLatin1String("YC"))
        codigo = QStringLiteral("W1");

    // The alphabet leaves out K, W and Y, which have branches of their own below. For example,
    // "AB" is at index 0 and gives 0 + 1 + 9 = 10, so "10B"; Ç at index 23 gives 33.
    static const QString alfabeto = QStringLiteral("ABCDEFGHIJLMNOPQRSTUVXZÇ");
    const QChar primeiro = codigo[0];
    const QString segundo = codigo.mid(1, 1);
    const int posicao = alfabeto.indexOf(primeiro);
    if (posicao >= 0)
        return QString::number(posicao + 1 + 9) + segundo;
    // A leading digit just gets a zero in front: "12" gives "012".
    if (primeiro >= QLatin1Char('0') && primeiro <= QLatin1Char('9'))
        return QLatin1Char('0') + codigo;
    // YA, YB and YC are replaced above, so "YA" becomes "K8" and ends here as "908".
    if (primeiro == QLatin1Char('K'))
        return QStringLiteral("90") + segundo;
    if (primeiro == QLatin1Char('W'))
        return QStringLiteral("91") + segundo;
    if (primeiro == QLatin1Char('Y'))
        return QStringLiteral("92") + segundo;
    return codigo;
}

bool MensagemDeComfirmacao(const QString &pMensagem)
{
    return Operador().confirmacao(pMensagem);
}

void MensagemInformacao(const QString &pMensagem)
{
    Operador().informacao(pMensagem);
}

bool SeForVazioOuNulo(const QVariant &pTexto)
{
    // A null QVariant also converts to an empty string and counts as empty.
    return pTexto.toString().isEmpty();
}

int TextoParaInteiro(const QString &texto)
{
    bool ok = false;
    // Surrounding blanks are ignored; an empty text or one outside the int range fails.
    const int v = texto.trimmed().toInt(&ok);
    if (!ok)
        erroConversao(texto);
    return v;
}

qint64 TextoParaInteiro64(const QString &texto)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        erroConversao(texto);
    return v;
}

int PosicaoMes(const QString &mes)
{
    // A code not in the table has index -1, so the result is 0.
    return ArrayMesNumero.indexOf(mes) + 1;
}

QString NumeroMesDoCodigo(const QString &mes)
{
    return doisDigitos(PosicaoMes(mes));
}

QString MesDaLetra(const QString &letra)
{
    const qsizetype posicao = ArrayMesLetra.indexOf(letra);
    // MESES is the same list as ArrayMesNumero, so the letter "C" gives "MAR".
    return posicao < 0 ? QString() : MESES.at(posicao);
}

QString LetraDoMes(const QString &mes)
{
    const int p = PosicaoMes(mes);
    return p > 0 ? ArrayMesLetra[p - 1] : QString();
}

QString CompetenciaLegivel(const QString &mmYYYY)
{
    // There is no length check: "012024" gives "01/2024".
    return mmYYYY.left(2) + QLatin1Char('/') + mmYYYY.mid(2);
}
