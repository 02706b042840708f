# Hullwright: the texts of the body-window tabs, the control window (616) and the
# weight window (620). Units stay the same in every language.
from lang_table import T
from hullwright_general import L


def N(unit, *names):
    """A field's label: its name in every language and its unit."""
    return tuple(f"{n}|{unit}" for n in names)


def G(unit, *names):
    """A column's label: each column keeps the name as its help while it shows a part."""
    return tuple(f"{n}|{unit}{{ {n}" for n in names)


def P(*names):
    """A position's label: the help names the thing, so that the coordinate sentence reads."""
    return tuple(f"{n}|ft{{ {n}" for n in names)


RATIO_HELP = T("The share of the surface's chord that moves, at its root and at its tip.",
               "La part de la corde de la surface qui bouge, à l'emplanture et au saumon.",
               "Der Anteil der Flächentiefe, der sich bewegt, an der Wurzel und an der Spitze.",
               "La parte della corda della superficie che si muove, alla radice e all'estremità.",
               "La parte de la cuerda de la superficie que se mueve, en la raíz y en la punta.",
               "면의 시위 중 움직이는 몫, 뿌리와 끝에서.",
               "A parte da corda da superfície que se move, na raiz e na ponta.")


def C(*names):
    """A control chord row: name, ratio, and the shared help its tip column shows."""
    return L(tuple(names), "", RATIO_HELP)


DEFL_HELP = T("Deflection in degrees: up on the left, down on the right.",
              "Braquage en degrés : vers le haut à gauche, vers le bas à droite.",
              "Ausschlag in Grad: links nach oben, rechts nach unten.",
              "Deflessione in gradi: in su a sinistra, in giù a destra.",
              "Deflexión en grados: arriba a la izquierda, abajo a la derecha.",
              "도 단위 변위: 왼쪽은 위로, 오른쪽은 아래로.",
              "Deflexão em graus: para cima à esquerda, para baixo à direita.")


def D(*names):
    """A deflection pair: the up field shows the help, the down field the unit after it."""
    return tuple(f"|deg{{ {n}: {h}" for n, h in zip(names, DEFL_HELP))


def U(unit, *names):
    """A field right of another on its row: no name before it, the name in its help."""
    return tuple(f"|{unit}{{ {n}" for n in names)


CONTROLS = {
    # the tabs of the body windows
    722: T("Body 1", "Corps 1", "Körper 1", "Corpo 1", "Cuerpo 1", "몸체 1", "Corpo 1"),
    723: T("Body 2", "Corps 2", "Körper 2", "Corpo 2", "Cuerpo 2", "몸체 2", "Corpo 2"),
    724: T("Body 3", "Corps 3", "Körper 3", "Corpo 3", "Cuerpo 3", "몸체 3", "Corpo 3"),
    725: T("Body 4", "Corps 4", "Körper 4", "Corpo 4", "Cuerpo 4", "몸체 4", "Corpo 4"),
    726: T("Body 5", "Corps 5", "Körper 5", "Corpo 5", "Cuerpo 5", "몸체 5", "Corpo 5"),
    727: T("Body 6", "Corps 6", "Körper 6", "Corpo 6", "Cuerpo 6", "몸체 6", "Corpo 6"),
    728: T("Body 7", "Corps 7", "Körper 7", "Corpo 7", "Cuerpo 7", "몸체 7", "Corpo 7"),
    729: T("Body 8", "Corps 8", "Körper 8", "Corpo 8", "Cuerpo 8", "몸체 8", "Corpo 8"),
    730: T("Nacelle 1", "Nacelle 1", "Gondel 1", "Gondola 1", "Góndola 1", "나셀 1", "Nacele 1"),
    731: T("Nacelle 2", "Nacelle 2", "Gondel 2", "Gondola 2", "Góndola 2", "나셀 2", "Nacele 2"),
    732: T("Nacelle 3", "Nacelle 3", "Gondel 3", "Gondola 3", "Góndola 3", "나셀 3", "Nacele 3"),
    733: T("Nacelle 4", "Nacelle 4", "Gondel 4", "Gondola 4", "Góndola 4", "나셀 4", "Nacele 4"),
    734: T("Nacelle 5", "Nacelle 5", "Gondel 5", "Gondola 5", "Góndola 5", "나셀 5", "Nacele 5"),
    735: T("Nacelle 6", "Nacelle 6", "Gondel 6", "Gondola 6", "Góndola 6", "나셀 6", "Nacele 6"),
    736: T("Nacelle 7", "Nacelle 7", "Gondel 7", "Gondola 7", "Góndola 7", "나셀 7", "Nacele 7"),
    737: T("Nacelle 8", "Nacelle 8", "Gondel 8", "Gondola 8", "Góndola 8", "나셀 8", "Nacele 8"),
    423: T("Gear 1", "Train 1", "Fahrwerk 1", "Carrello 1", "Tren 1", "바퀴 1", "Trem 1"),
    457: T("Gear 2", "Train 2", "Fahrwerk 2", "Carrello 2", "Tren 2", "바퀴 2", "Trem 2"),
    460: T("Gear 3", "Train 3", "Fahrwerk 3", "Carrello 3", "Tren 3", "바퀴 3", "Trem 3"),
    463: T("Gear 4", "Train 4", "Fahrwerk 4", "Carrello 4", "Tren 4", "바퀴 4", "Trem 4"),
    501: T("Gear 5", "Train 5", "Fahrwerk 5", "Carrello 5", "Tren 5", "바퀴 5", "Trem 5"),
    502: T("Gear 6", "Train 6", "Fahrwerk 6", "Carrello 6", "Tren 6", "바퀴 6", "Trem 6"),

    # window 616: panels
    418: T("CONTROL SURFACES", "GOUVERNES", "RUDER", "SUPERFICI DI COMANDO", "SUPERFICIES DE MANDO", "조종면",
           "SUPERFÍCIES DE COMANDO"),
    420: T("FLAPS", "VOLETS", "KLAPPEN", "FLAP", "FLAPS", "플랩", "FLAPES"),
    421: T("BLOWN FLAPS", "VOLETS SOUFFLÉS", "ANGEBLASENE KLAPPEN", "FLAP SOFFIATI", "FLAPS SOPLADOS", "송풍 플랩",
           "FLAPES SOPRADOS"),
    422: T("SLATS", "BECS", "VORFLÜGEL", "IPERSOSTENTATORI", "SLATS", "슬랫", "SLATS"),
    # chords of the control surfaces
    126: C("aileron 1", "aileron 1", "Querruder 1", "alettone 1", "alerón 1", "보조익 1", "aileron 1"),
    127: C("aileron 2", "aileron 2", "Querruder 2", "alettone 2", "alerón 2", "보조익 2", "aileron 2"),
    128: C("elevator", "profondeur", "Höhenruder", "equilibratore", "timón de profundidad", "승강타", "profundor"),
    129: C("rudder", "direction", "Seitenruder", "timone", "timón de dirección", "방향타", "leme"),
    130: C("spoiler 1", "spoiler 1", "Störklappe 1", "spoiler 1", "spoiler 1", "스포일러 1", "spoiler 1"),
    401: C("spoiler 2", "spoiler 2", "Störklappe 2", "spoiler 2", "spoiler 2", "스포일러 2", "spoiler 2"),
    131: C("yaw brake", "frein de lacet", "Giebremse", "freno d'imbardata", "freno de guiñada", "요 브레이크",
           "freio de guinada"),
    132: C("speed brake", "aérofrein", "Luftbremse", "aerofreno", "aerofreno", "스피드 브레이크", "freio aerodinâmico"),
    137: D("aileron 1 up and down", "aileron 1 haut et bas", "Querruder 1 auf und ab", "alettone 1 su e giù",
           "alerón 1 arriba y abajo", "보조익 1 위아래", "aileron 1 cima e baixo"),
    138: D("aileron 2 up and down", "aileron 2 haut et bas", "Querruder 2 auf und ab", "alettone 2 su e giù",
           "alerón 2 arriba y abajo", "보조익 2 위아래", "aileron 2 cima e baixo"),
    139: D("elevator up and down", "profondeur haut et bas", "Höhenruder auf und ab", "equilibratore su e giù",
           "profundidad arriba y abajo", "승강타 위아래", "profundor cima e baixo"),
    133: U("deg", "rudder left and right", "direction gauche et droite", "Seitenruder links und rechts",
           "timone sinistra e destra", "dirección izquierda y derecha", "방향타 좌우", "leme esquerda e direita"),
    134: U("deg", "spoiler 1 up", "spoiler 1 sorti", "Störklappe 1 aus", "spoiler 1 su", "spoiler 1 arriba",
           "스포일러 1 올림", "spoiler 1 acima"),
    419: U("deg", "spoiler 2 up", "spoiler 2 sorti", "Störklappe 2 aus", "spoiler 2 su", "spoiler 2 arriba",
           "스포일러 2 올림", "spoiler 2 acima"),
    135: U("deg", "yaw brake open", "frein de lacet ouvert", "Giebremse offen", "freno d'imbardata aperto",
           "freno de guiñada abierto", "요 브레이크 열림", "freio de guinada aberto"),
    136: U("deg", "speed brake up", "aérofrein sorti", "Luftbremse aus", "aerofreno su", "aerofreno arriba",
           "스피드 브레이크 올림", "freio aerodinâmico acima"),
    140: N("", "stabiliser trim up", "compensation du plan, haut", "Flossentrimmung auf", "trim stabilizzatore su",
           "compensación del estabilizador arriba", "수평 안정판 트림 위", "compensação do estabilizador acima"),
    141: U("deg", "stabiliser trim down", "compensation du plan, bas", "Flossentrimmung ab", "trim stabilizzatore giù",
           "compensación del estabilizador abajo", "수평 안정판 트림 아래", "compensação do estabilizador abaixo"),
    144: T("weak-mild-normal-strong", "faible-douce-normale-forte", "schwach-mild-normal-stark",
           "debole-lieve-normale-forte", "débil-suave-normal-fuerte", "약함-보통 이하-보통-강함",
           "fraca-suave-normal-forte"),
    148: N("", "control response", "réponse des commandes", "Ruderwirkung", "risposta dei comandi",
           "respuesta de los mandos", "조종 반응", "resposta dos comandos"),
    # flaps
    145: T("plain-split-slotted-double slotted-Fowler-leading edge",
           "simple-d'intrados-à fente-à double fente-Fowler-de bord d'attaque",
           "Wölbklappe-Spreizklappe-Spaltklappe-Doppelspaltklappe-Fowler-Nasenklappe",
           "semplice-d'intradosso-a fessura-a doppia fessura-Fowler-di bordo d'attacco",
           "simple-de intradós-ranurado-doble ranura-Fowler-de borde de ataque",
           "단순-스플릿-슬롯-이중 슬롯-파울러-앞전",
           "simples-bipartido-com fenda-dupla fenda-Fowler-de bordo de ataque"),
    149: N("", "flap type", "type de volet", "Klappenart", "tipo di flap", "tipo de flap", "플랩 종류", "tipo de flape"),
    150: T("A plain flap: the rear of the wing hinges down.", "Volet simple : l'arrière de l'aile pivote vers le bas.",
           "Einfache Wölbklappe: das Flügelende klappt nach unten.", "Flap semplice: la parte posteriore dell'ala ruota in giù.",
           "Flap simple: la parte trasera del ala gira hacia abajo.", "단순 플랩: 날개 뒷부분이 아래로 꺾인다.",
           "Flape simples: a parte traseira da asa gira para baixo."),
    151: T("A split flap: a plate hinges down from the lower skin.",
           "Volet d'intrados : une plaque s'abaisse sous l'aile.",
           "Spreizklappe: eine Platte klappt von der Unterseite ab.",
           "Flap d'intradosso: una piastra si abbassa dal ventre dell'ala.",
           "Flap de intradós: una placa baja desde la cara inferior.",
           "스플릿 플랩: 아랫면의 판이 아래로 열린다.",
           "Flape bipartido: uma placa desce da face inferior."),
    152: T("A slotted flap: air through the slot keeps the flow on it.",
           "Volet à fente : l'air de la fente garde l'écoulement collé.",
           "Spaltklappe: Luft durch den Spalt hält die Strömung an.",
           "Flap a fessura: l'aria della fessura tiene attaccato il flusso.",
           "Flap ranurado: el aire de la ranura mantiene el flujo pegado.",
           "슬롯 플랩: 틈으로 흐르는 공기가 흐름을 붙잡는다.",
           "Flape com fenda: o ar da fenda mantém o escoamento colado."),
    153: T("A double slotted flap: two slots, more lift.", "Volet à double fente : deux fentes, plus de portance.",
           "Doppelspaltklappe: zwei Spalte, mehr Auftrieb.", "Flap a doppia fessura: due fessure, più portanza.",
           "Flap de doble ranura: dos ranuras, más sustentación.", "이중 슬롯 플랩: 틈이 둘, 양력이 더 크다.",
           "Flape de dupla fenda: duas fendas, mais sustentação."),
    154: T("A Fowler flap: it slides back and down, the wing grows.",
           "Volet Fowler : il recule et s'abaisse, l'aile s'agrandit.",
           "Fowler-Klappe: sie fährt nach hinten unten, der Flügel wächst.",
           "Flap Fowler: scorre indietro e in giù, l'ala cresce.",
           "Flap Fowler: se desliza atrás y abajo, el ala crece.",
           "파울러 플랩: 뒤아래로 나가 날개가 커진다.",
           "Flape Fowler: desliza para trás e para baixo, a asa cresce."),
    155: T("A leading-edge flap: the nose of the wing turns down.",
           "Volet de bord d'attaque : le nez de l'aile s'abaisse.",
           "Nasenklappe: die Flügelnase klappt nach unten.",
           "Flap di bordo d'attacco: il naso dell'ala si abbassa.",
           "Flap de borde de ataque: el borde delantero baja.",
           "앞전 플랩: 날개 앞부분이 아래로 꺾인다.",
           "Flape de bordo de ataque: o nariz da asa desce."),
    156: L(T("flap chord", "corde du volet", "Klappentiefe", "corda flap", "cuerda del flap", "플랩 시위",
             "corda do flape"), "", RATIO_HELP),
    536: U("(ratio)", "flap chord tip", "corde du volet, saumon", "Klappentiefe Spitze", "corda flap estremità",
           "cuerda del flap punta", "플랩 시위 끝", "corda do flape ponta"),
    157: N("", "flap lift coefficient", "portance du volet", "Klappenauftrieb", "portanza del flap",
           "sustentación del flap", "플랩 양력 계수", "sustentação do flape"),
    158: N("", "flap drag coefficient", "traînée du volet", "Klappenwiderstand", "resistenza del flap",
           "resistencia del flap", "플랩 항력 계수", "arrasto do flape"),
    159: N("", "flap moment coefficient", "moment du volet", "Klappenmoment", "momento del flap",
           "momento del flap", "플랩 모멘트 계수", "momento do flape"),
    165: N("", "flap detents", "crans de volets", "Klappenrasten", "tacche dei flap", "posiciones de flap",
           "플랩 단수", "posições de flape"),
    160: N("s", "flap deploy time", "temps de sortie des volets", "Klappenausfahrzeit", "tempo di estensione flap",
           "tiempo de extensión", "플랩 전개 시간", "tempo de extensão"),
    537: G("deg", "flap angle per detent", "braquage par cran", "Klappenwinkel je Raste", "angolo per tacca",
           "ángulo por posición", "단별 플랩 각", "ângulo por posição"),
    161: N("", "blown flap engagement", "soufflage dès", "Anblasen ab", "soffiaggio da",
           "soplado desde", "송풍 시작", "sopro a partir de"),
    162: N("(ratio)", "throttle for blowing", "manette pour le soufflage", "Schub zum Anblasen", "manetta per soffiare",
           "gases para soplar", "송풍 스로틀", "manete para soprar"),
    163: N("kts", "speed the blowing adds", "vitesse ajoutée", "zugefügte Geschwindigkeit", "velocità aggiunta",
           "velocidad añadida", "송풍이 더하는 속도", "velocidade somada"),
    650: T("(no element is blown)", "(aucun élément soufflé)", "(kein Element angeblasen)", "(nessun elemento soffiato)",
           "(ningún elemento soplado)", "(송풍되는 요소 없음)", "(nenhum elemento soprado)"),
    328: N("", "blow all controls", "souffler toutes les gouvernes", "alle Ruder anblasen", "soffia tutti i comandi",
           "soplar todos los mandos", "모든 조종면 송풍", "soprar todos os comandos"),
    164: N("deg", "slat incidence", "calage des becs", "Vorflügelwinkel", "incidenza slat", "incidencia de slat",
           "슬랫 붙임각", "incidência do slat"),

    # window 620: panels
    427: T("CENTRE OF GRAVITY", "CENTRE DE GRAVITÉ", "SCHWERPUNKT", "BARICENTRO", "CENTRO DE GRAVEDAD", "무게 중심",
           "CENTRO DE GRAVIDADE"),
    428: T("MASSES", "MASSES", "MASSEN", "MASSE", "MASAS", "질량", "MASSAS"),
    429: T("BUOYANCY", "FLOTTABILITÉ", "AUFTRIEB IM WASSER", "GALLEGGIAMENTO", "FLOTABILIDAD", "부력", "FLUTUAÇÃO"),
    430: T("FUEL TANKS", "RÉSERVOIRS", "TANKS", "SERBATOI", "DEPÓSITOS", "연료 탱크", "TANQUES"),
    431: T("JETTISON LOAD", "CHARGE LARGABLE", "ABWERFBARE LAST", "CARICO SGANCIABILE", "CARGA LANZABLE",
           "투하 하중", "CARGA LIJÁVEL"),
    # the three fields of the row stand close: the name before the first, the unit after the last
    192: tuple(f"{n}|{{ {h}" for n, h in zip(
        ("limits and centre", "limites et centre", "Grenzen und Mitte", "limiti e centro", "límites y centro", "한계와 중심",
         "limites e centro"),
        ("forward limit of the centre of gravity", "limite avant du centre de gravité", "vordere Schwerpunktgrenze",
         "limite anteriore del baricentro", "límite delantero del centro de gravedad", "무게 중심 앞 한계",
         "limite dianteiro do centro de gravidade"))),
    599: tuple(f"|{{ {h}" for h in ("centre of gravity", "centre de gravité", "Schwerpunkt", "baricentro",
                                     "centro de gravedad", "무게 중심", "centro de gravidade")),
    193: tuple(f"|ft{{ {h}" for h in ("aft limit of the centre of gravity", "limite arrière du centre de gravité",
                                       "hintere Schwerpunktgrenze", "limite posteriore del baricentro",
                                       "límite trasero del centro de gravedad", "무게 중심 뒤 한계",
                                       "limite traseiro do centro de gravidade")),
    194: P("centre of gravity", "centre de gravité", "Schwerpunkt", "baricentro", "centro de gravedad", "무게 중심",
           "centro de gravidade"),
    195: N("lb", "empty", "à vide", "leer", "a vuoto", "vacío", "빈 무게", "vazio"),
    196: N("lb", "fuel", "carburant", "Kraftstoff", "carburante", "combustible", "연료", "combustível"),
    197: N("lb", "rocket assist fuel", "carburant des fusées", "Raketentreibstoff", "carburante razzi",
           "combustible de cohetes", "보조 로켓 연료", "combustível dos foguetes"),
    198: N("lb", "jettison load", "charge largable", "abwerfbare Last", "carico sganciabile", "carga lanzable",
           "투하 하중", "carga lijável"),
    199: N("lb", "maximum", "maximale", "höchstens", "massima", "máxima", "최대", "máxima"),
    200: N("lb", "displaced", "déplacée", "verdrängt", "spostata", "desplazada", "배수량", "deslocada"),
    503: P("buoyancy centre", "centre de poussée", "Auftriebsmittelpunkt", "centro di spinta", "centro de empuje",
           "부력 중심", "centro de empuxo"),
    201: N("", "slung load", "charge élinguée", "Außenlast am Seil", "carico al gancio", "carga colgada",
           "매단 하중", "carga suspensa"),
    343: N("", "water", "eau", "Wasser", "acqua", "agua", "물", "água"),
    646: N("", "aircraft", "aéronef", "Luftfahrzeug", "aeromobile", "aeronave", "항공기", "aeronave"),
    202: N("", "tanks", "réservoirs", "Tanks", "serbatoi", "depósitos", "탱크 수", "tanques"),
    317: N("(ratio)", "share of the fuel", "part du carburant", "Anteil am Kraftstoff", "quota di carburante",
           "parte del combustible", "연료 몫", "parte do combustível"),
    203: P("tank 1", "réservoir 1", "Tank 1", "serbatoio 1", "depósito 1", "탱크 1", "tanque 1"),
    204: P("tank 1", "réservoir 1", "Tank 1", "serbatoio 1", "depósito 1", "탱크 1", "tanque 1"),
    205: P("tank 1", "réservoir 1", "Tank 1", "serbatoio 1", "depósito 1", "탱크 1", "tanque 1"),
    206: P("tank", "réservoir", "Tank", "serbatoio", "depósito", "탱크", "tanque"),
    207: P("tank", "réservoir", "Tank", "serbatoio", "depósito", "탱크", "tanque"),
    208: P("tank", "réservoir", "Tank", "serbatoio", "depósito", "탱크", "tanque"),
    209: P("load", "charge", "Last", "carico", "carga", "하중", "carga"),
    210: P("load", "charge", "Last", "carico", "carga", "하중", "carga"),
    211: P("load", "charge", "Last", "carico", "carga", "하중", "carga"),
    344: N("ft", "sling length", "longueur d'élingue", "Seillänge", "lunghezza del cavo", "longitud de eslinga",
           "줄 길이", "comprimento do cabo"),
}
